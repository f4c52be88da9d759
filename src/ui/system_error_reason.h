// Why the system refused a file, in the program's language whatever the
// system's locale, for messages such as "Не удалось сохранить <путь>: <причина>".
// The system's own words (std::error_code::message(), in the locale's
// language) belong in a message's details only.
//
//   SystemErrorReason(std::errc::read_only_file_system)
//       -> "файловая система доступна только для чтения"
//   SystemErrorReason(std::error_code(ECHILD, std::generic_category()))
//       -> "ошибка системы (код 10)"  (one no file meets: its number only)
#pragma once

#include <QString>

#include <system_error>

QString SystemErrorReason(std::error_code error);
