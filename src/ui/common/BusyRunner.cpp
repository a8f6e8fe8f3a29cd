#include "ui/common/BusyRunner.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThreadPool>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace volantix {

namespace {

constexpr std::chrono::milliseconds kQuietWait{150};
constexpr std::chrono::milliseconds kBoxDelay{400};

// Swallows user input everywhere but in the busy box.
class InputBlocker : public QObject {
public:
    explicit InputBlocker(QWidget* allowed) : m_allowed(allowed) {}
    void allow(QWidget* allowed) { m_allowed = allowed; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::Close: {
            auto* widget = qobject_cast<QWidget*>(watched);
            return !(widget && m_allowed &&
                     (widget == m_allowed || m_allowed->isAncestorOf(widget)));
        }
        default:
            return false;
        }
    }

private:
    QWidget* m_allowed;
};

} // namespace

void makeWorker(QThreadPool& pool) {
    pool.setMaxThreadCount(1);
    pool.setExpiryTimeout(-1);
}

void runBusy(QWidget* window, QThreadPool& worker, const QString& what,
             const std::function<void(const std::atomic<bool>& cancel)>& work) {
    std::atomic<bool> cancel{false};
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool looping = false; // the window's loop runs until the worker posts its quit
    QEventLoop loop;      // outlives the worker, which may post its quit to it

    worker.start([&] {
        work(cancel);
        const std::lock_guard lock(mutex);
        done = true;
        // A quick answer finds the window thread waiting on `finished` alone: nothing to post
        // to its queue, no wake-up of its event loop for nothing.
        if (looping)
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        finished.notify_one();
    });
    const auto join = [&] {
        std::unique_lock lock(mutex);
        finished.wait(lock, [&] { return done; });
    };
    // Most answers come within a moment: wait for them without running the window, so the
    // work has the machine to itself. Only a longer wait keeps the window painted and busy.
    bool quick = false;
    {
        std::unique_lock lock(mutex);
        quick = finished.wait_for(lock, kQuietWait, [&] { return done; });
    }

    if (quick) {
        // Nothing was handled meanwhile: what the agent clicked or typed comes next, as in any
        // program that is busy for a moment.
        join();
        return;
    }

    InputBlocker blocker(nullptr);
    qApp->installEventFilter(&blocker);

    QDialog box(window);
    box.setObjectName(QStringLiteral("BusyBox"));
    box.setWindowTitle(QStringLiteral("Volantix"));
    box.setWindowModality(Qt::WindowModal);
    auto* layout = new QVBoxLayout(&box);
    layout->addWidget(new QLabel(what, &box));
    auto* bar = new QProgressBar(&box);
    bar->setRange(0, 0);
    layout->addWidget(bar);
    auto* cancelButton = new QPushButton(QObject::tr("Cancel"), &box);
    cancelButton->setObjectName(QStringLiteral("BusyCancel"));
    layout->addWidget(cancelButton, 0, Qt::AlignRight);
    QObject::connect(cancelButton, &QPushButton::clicked, &box, [&] {
        cancel = true;
        cancelButton->setEnabled(false);
    });
    blocker.allow(&box);
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);

    QTimer showBox;
    showBox.setSingleShot(true);
    QObject::connect(&showBox, &QTimer::timeout, &box, [&] {
        const std::lock_guard lock(mutex);
        if (!done)
            box.show();
    });
    showBox.start(kBoxDelay - kQuietWait);
    {
        const std::lock_guard lock(mutex);
        looping = !done;
    }
    if (looping) // read here without the lock: only this thread writes it
        loop.exec(QEventLoop::ExcludeSocketNotifiers);
    join();

    showBox.stop();
    box.hide();
    QGuiApplication::restoreOverrideCursor();
    qApp->removeEventFilter(&blocker);
}

} // namespace volantix
