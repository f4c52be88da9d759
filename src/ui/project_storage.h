// Project files (.kalvera) on disk for the window: read whole and strictly
// (project/project_file.h), written as the sheets are, through one
// replacement of the file (sheet/file_replacement.h), so that a failed save
// leaves the file as it was.
//
//   WithProjectSuffix("/home/a/Дом")          -> "/home/a/Дом.kalvera"
//   WithProjectSuffix("/home/a/roof.KALVERA") -> "/home/a/roof.KALVERA"
#pragma once

#include "project/project.h"

#include <QString>

#include <optional>

inline const QString kProjectSuffix = QStringLiteral(".kalvera");

QString WithProjectSuffix(const QString &path);

// A project read, or why not: the project file's own message as the reader
// gives it ("Марка «СН-1» повторяется: элементы 1 и 3."), or for a file the
// system would not give "Не удалось открыть <путь>: <причина>", the
// system's own words in `Detail`.
struct TProjectReading {
    std::optional<kalvera::TProject> Project;
    QString Error;
    QString Detail;
};

// Reads at most one byte more than a project may hold; refuses a folder, a
// pipe or a device without waiting on it.
TProjectReading ReadProjectFile(const QString &path);

// Writes `project` at `path`; false with "Не удалось сохранить <путь>:
// <причина>" in `error` and the system's words in `detail`.
bool SaveProjectFile(const kalvera::TProject &project, const QString &path, QString &error,
                     QString &detail);
