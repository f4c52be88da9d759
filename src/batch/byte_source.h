// Where the bytes of the input table come from: a file descriptor for the
// program, memory delivered in reads of a chosen size for the tests. The
// table's reading must not depend on how its bytes arrive.
#pragma once

#include <cstddef>
#include <string_view>

namespace kalvera::batch {

class TByteSource {
  public:
    virtual ~TByteSource() = default;
    // Reads at most `size` (> 0) bytes into `buffer`; 0 only at the end of
    // the input. Throws TInputError when the input fails.
    virtual std::size_t Read(char *buffer, std::size_t size) = 0;
};

// An open file descriptor, read with read(2); not closed by this object.
class TDescriptorSource final : public TByteSource {
  public:
    explicit TDescriptorSource(int fd) : fd_(fd) {}
    std::size_t Read(char *buffer, std::size_t size) override;

  private:
    int fd_;
};

// Bytes in memory, handed out at most `readSize` (> 0) at a time: a table
// arriving in pieces of any size, as a pipe may deliver it.
class TMemorySource final : public TByteSource {
  public:
    TMemorySource(std::string_view bytes, std::size_t readSize)
        : bytes_(bytes), readSize_(readSize) {}
    std::size_t Read(char *buffer, std::size_t size) override;

  private:
    std::string_view bytes_; // what is still to be read
    std::size_t readSize_;
};

} // namespace kalvera::batch
