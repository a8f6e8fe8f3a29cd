#pragma once

#include "ui/common/Prompt.h"

#include <QList>
#include <QPrinter>
#include <QString>

#include <deque>

namespace volantix::test {

// Stands in for the message boxes: records every box and answers from a queue (Ok, or the
// default for the buttons, when the queue is empty). Nothing ever blocks.
class RecordingPrompt final : public Prompt {
public:
    struct Shown {
        Icon icon;
        QString title;
        QString text;
        Buttons buttons;
        QString initial; // what an input box offered
    };

    QList<Shown> shown;
    std::deque<Answer> answers;
    std::deque<QString> textAnswers; // a null QString answers as a cancelled box
    // Where the save-file box answers: a path, or a null QString for a cancelled box (the
    // default when empty).
    std::deque<QString> saveAnswers;
    // What the print dialog answers; when it accepts, the printer writes PDF to `printTo`.
    bool printAccepted = false;
    QString printTo;

    Answer message(QWidget*, Icon icon, const QString& title, const QString& text,
                   Buttons buttons) override {
        shown.append({icon, title, text, buttons, QString()});
        if (!answers.empty()) {
            const Answer answer = answers.front();
            answers.pop_front();
            return answer;
        }
        return buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
    }

    std::optional<QString> askText(QWidget*, const QString& title, const QString& label,
                                   const QString& initial) override {
        shown.append({Icon::None, title, label, Buttons::OkCancel, initial});
        return next(textAnswers);
    }

    std::optional<QString> askSaveFile(QWidget*, const QString& title, const QString& proposed,
                                       const QString& filter) override {
        shown.append({Icon::None, title, filter, Buttons::OkCancel, proposed});
        return next(saveAnswers);
    }

    bool askPrint(QWidget*, QPrinter& printer) override {
        shown.append(
            {Icon::None, QStringLiteral("Print"), printer.docName(), Buttons::OkCancel, QString()});
        if (printAccepted) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(printTo);
        }
        return printAccepted;
    }

private:
    // The next queued answer of a box that asks for text; empty queue or null: cancelled.
    static std::optional<QString> next(std::deque<QString>& queue) {
        if (queue.empty())
            return std::nullopt;
        const QString answer = queue.front();
        queue.pop_front();
        if (answer.isNull())
            return std::nullopt;
        return answer;
    }
};

} // namespace volantix::test
