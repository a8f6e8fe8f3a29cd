#pragma once

#include "ui/common/Prompt.h"

#include <QList>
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
        if (textAnswers.empty())
            return std::nullopt;
        const QString answer = textAnswers.front();
        textAnswers.pop_front();
        if (answer.isNull())
            return std::nullopt;
        return answer;
    }
};

} // namespace volantix::test
