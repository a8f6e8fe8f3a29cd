/*
 * Picks the interface language from the ui/language setting, and falls back to the system locale
 * when the setting names neither language.
 */
#include "setup/Language.h"

namespace volantix {

QString chooseLanguage(const QString& setting, const QLocale& system) {
    const QString asked = setting.trimmed().toLower();
    if (asked == QLatin1String(kEnglish) || asked == QLatin1String(kSpanish))
        return asked;
    return system.language() == QLocale::Spanish ? QString::fromLatin1(kSpanish)
                                                 : QString::fromLatin1(kEnglish);
}

} // namespace volantix
