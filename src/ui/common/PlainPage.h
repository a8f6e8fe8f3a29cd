#pragma once

#include <QString>
#include <QTextDocument>

namespace volantix {

// A document that draws HTML without loading anything it names (an image, a style sheet, a
// file on this computer): what it shows comes from servers and from other stations.
class UnlinkedDocument : public QTextDocument {
    Q_OBJECT
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int type, const QUrl& name) override;
};

// The text of an HTML page as a browser shows it: markup removed, only the text, nothing loaded.
QString pageText(const QString& markup);

} // namespace volantix
