// Six letters and digits for a temporary file's name beside the one it will
// replace ("roof.csv.partial-k3XbQ9"), different at every call. Windows has no
// mkstemp; the caller creates the file with CREATE_NEW and asks again when the
// name is taken. Windows builds only.
#pragma once

#include <string>

namespace kalvera::batch {

std::string TemporarySuffix();

} // namespace kalvera::batch
