#include "batch/whole_write.h"

#include "batch/batch_errors.h"
#include "report/shown_text.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kalvera::batch {

void WriteWhole(int fd, std::string_view bytes, const std::string &path) {
    for (std::size_t written = 0; written < bytes.size();) {
        const auto now =
            write(fd, bytes.data() + written, static_cast<unsigned>(bytes.size() - written));
        if (now < 0) {
            if (errno == EINTR)
                continue;
            throw TOutputError("cannot write " + ShownText(path) + ": " + std::strerror(errno));
        }
        written += static_cast<std::size_t>(now);
    }
}

} // namespace kalvera::batch
