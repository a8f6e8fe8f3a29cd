#pragma once

#include <QLocale>
#include <QString>

namespace volantix {

// The languages of the windows and the printed page, as the setting ui/language names them.
inline constexpr const char* kEnglish = "en";
inline constexpr const char* kSpanish = "es";

// The language to show: the setting when it names one we have ("en", "es", in any letter case);
// else, empty or unknown, Spanish when the system's language is Spanish and English otherwise.
QString chooseLanguage(const QString& setting, const QLocale& system);

} // namespace volantix
