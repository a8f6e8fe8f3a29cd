#pragma once

#include <QLocale>
#include <QString>

namespace volantix {

// Shows the program in `language` ("en" or "es", see chooseLanguage): our texts and Qt's own
// (the standard buttons, the file dialog), and dates with the language's names, keeping the
// system's territory (the paper size). Numbers keep the sheet's own format whatever the language.
// Called before any window is made; a later call replaces the earlier choice (windows already
// shown keep their texts). False when a translation that should be there could not be loaded.
bool applyLanguage(const QString& language, const QLocale& system = QLocale::system());

} // namespace volantix
