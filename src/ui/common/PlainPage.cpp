/*
 * A document that loads no resources, and a helper that flattens HTML to its plain text with it.
 */
#include "ui/common/PlainPage.h"

#include <QVariant>

namespace volantix {

QVariant UnlinkedDocument::loadResource(int, const QUrl&) {
    return {};
}

QString pageText(const QString& markup) {
    UnlinkedDocument page;
    page.setHtml(markup);
    return page.toPlainText();
}

} // namespace volantix
