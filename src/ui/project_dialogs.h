// The dialogs of the window's project files: Qt's own file dialogs for
// opening and saving a .kalvera file, and the question asked before unsaved
// changes would be lost ("Сохранить изменения в проекте «Дом.kalvera»?" with
// "Сохранить", "Не сохранять", "Отмена"; Escape cancels), and the one before
// an element is deleted.
#pragma once

#include <QString>

class QWidget;

enum class TUnsavedAnswer { Save, Discard, Cancel };

inline const QString kOpenProjectCaption = QStringLiteral("Открыть проект");
inline const QString kSaveProjectCaption = QStringLiteral("Сохранить проект");

// The chosen path, or "" when cancelled. The open dialog starts in `folder`;
// the save dialog proposes `proposedPath`.
QString AskProjectOpenPathInDialog(QWidget *parent, const QString &folder);
QString AskProjectSavePathInDialog(QWidget *parent, const QString &proposedPath);

// "Удалить элемент «СН-2»?" with "Удалить" and "Отмена" (the default, and
// Escape): true when the user chose to delete.
bool AskDeleteElementInBox(QWidget *parent, const QString &mark);

// "Сохранить изменения в проекте «<name>»?"
QString UnsavedChangesQuestion(const QString &projectName);
TUnsavedAnswer AskUnsavedChangesInBox(QWidget *parent, const QString &projectName);
