#pragma once

#include "loadsheet/SheetDocument.h"

#include <QString>

#include <optional>

class QWidget;

namespace volantix {

class Prompt;

// Printing a document and saving it as PDF the way every window does: the print dialog or the
// save box through the prompt, failures told there. It remembers the folder of the last PDF.
class SheetOutput {
public:
    explicit SheetOutput(Prompt& prompt);

    // The print dialog, then the page. True when it was printed.
    bool print(QWidget* parent, const SheetDocument& document);
    // Asks where, offering `proposedName` in the last folder (first: Documents, or home), adds
    // ".pdf" to a name without a suffix and writes the file. The path written, or nothing.
    std::optional<QString> savePdf(QWidget* parent, const SheetDocument& document,
                                   const QString& proposedName);

private:
    Prompt& m_prompt;
    QString m_folder;
};

} // namespace volantix
