#include "ui/common/BusyRunner.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <thread>

namespace volantix {

namespace {

// Swallows user input everywhere but in the busy box.
class InputBlocker : public QObject {
public:
    explicit InputBlocker(QWidget* allowed) : m_allowed(allowed) {}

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
            return !(widget && (widget == m_allowed || m_allowed->isAncestorOf(widget)));
        }
        default:
            return false;
        }
    }

private:
    QWidget* m_allowed;
};

} // namespace

void runBusy(QWidget* window, const QString& what,
             const std::function<void(const std::atomic<bool>& cancel)>& work) {
    std::atomic<bool> cancel{false};
    std::atomic<bool> done{false};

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

    InputBlocker blocker(&box);
    qApp->installEventFilter(&blocker);
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);

    QEventLoop loop;
    QTimer showBox;
    showBox.setSingleShot(true);
    QObject::connect(&showBox, &QTimer::timeout, &box, [&] {
        if (!done)
            box.show();
    });
    showBox.start(400);

    std::thread worker([&] {
        work(cancel);
        done = true;
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec(QEventLoop::ExcludeSocketNotifiers);
    worker.join();

    showBox.stop();
    box.hide();
    QGuiApplication::restoreOverrideCursor();
    qApp->removeEventFilter(&blocker);
}

} // namespace volantix
