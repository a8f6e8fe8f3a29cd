#pragma once

#include <QString>

#include <optional>

class QPrinter;
class QWidget;

namespace volantix {

// Every message box and input box of the program goes through this interface. The windows use
// MessageBoxPrompt; tests install one that records the question and answers it, so that no test
// ever waits on a modal box.
class Prompt {
public:
    enum class Icon { None, Information, Exclamation, Warning, Error, Question };
    enum class Buttons { Ok, OkCancel, YesNo };
    enum class Answer { Ok, Cancel, Yes, No };

    virtual ~Prompt() = default;

    virtual Answer message(QWidget* parent, Icon icon, const QString& title, const QString& text,
                           Buttons buttons = Buttons::Ok) = 0;
    // Asks for one line of text; nothing when the user cancels.
    virtual std::optional<QString> askText(QWidget* parent, const QString& title,
                                           const QString& label, const QString& initial) = 0;
    // Asks where to save a file, offering `proposed` (a full path); nothing when cancelled.
    virtual std::optional<QString> askSaveFile(QWidget* parent, const QString& title,
                                               const QString& proposed, const QString& filter) = 0;
    // The print dialog on `printer`; false when cancelled.
    virtual bool askPrint(QWidget* parent, QPrinter& printer) = 0;
};

class MessageBoxPrompt final : public Prompt {
public:
    Answer message(QWidget* parent, Icon icon, const QString& title, const QString& text,
                   Buttons buttons) override;
    std::optional<QString> askText(QWidget* parent, const QString& title, const QString& label,
                                   const QString& initial) override;
    std::optional<QString> askSaveFile(QWidget* parent, const QString& title,
                                       const QString& proposed, const QString& filter) override;
    bool askPrint(QWidget* parent, QPrinter& printer) override;
};

} // namespace volantix
