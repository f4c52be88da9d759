// Qt's own texts in Russian, like the rest of the program: field context
// menus, the file and print dialogs, standard buttons. The translations come
// from Debian's qt6-translations-l10n, mapped from Qt's translations folder.
#pragma once

class QTranslator;

// Loads qtbase_ru into `translator` and installs it in the application;
// false when the translations are not installed (Qt's texts stay English).
bool InstallQtTranslations(QTranslator &translator);
