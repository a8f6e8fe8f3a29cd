#include "ui/common/Translations.h"
#include "setup/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace volantix {

namespace {

// Ours, embedded by qt_add_translations; Qt's from the system's translations folder.
QTranslator& ourTexts() {
    static QTranslator translator;
    return translator;
}

QTranslator& qtTexts() {
    static QTranslator translator;
    return translator;
}

} // namespace

bool applyLanguage(const QString& language, const QLocale& system) {
    QCoreApplication::removeTranslator(&ourTexts());
    QCoreApplication::removeTranslator(&qtTexts());
    const bool spanish = language == QLatin1String(kSpanish);
    // Dates in the language's names; a locale already in that language (or the C locale for
    // English) is left as it is, so its paper size and formats stay the system's.
    const QLocale::Language wanted = spanish ? QLocale::Spanish : QLocale::English;
    const QLocale::Language now = QLocale().language();
    if (now != wanted && !(wanted == QLocale::English && now == QLocale::C))
        QLocale::setDefault(QLocale(wanted, system.territory()));
    if (!spanish)
        return true; // English is the texts' source
    const bool ours = ourTexts().load(QStringLiteral("volantix_es"), QStringLiteral(":/i18n"));
    if (ours)
        QCoreApplication::installTranslator(&ourTexts());
    const bool qt = qtTexts().load(QStringLiteral("qtbase_es"),
                                   QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (qt)
        QCoreApplication::installTranslator(&qtTexts());
    return ours && qt;
}

} // namespace volantix
