// The dialogs of the window's project files: Qt's own file dialogs for
// opening and saving a .kalvera file, and the question asked before unsaved
// changes would be lost ("Сохранить изменения в проекте «Дом.kalvera»?" with
// "Сохранить", "Не сохранять", "Отмена"; Escape cancels).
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

// "Сохранить изменения в проекте «<name>»?"
QString UnsavedChangesQuestion(const QString &projectName);
TUnsavedAnswer AskUnsavedChangesInBox(QWidget *parent, const QString &projectName);
