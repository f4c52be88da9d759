// File names for the calculation sheets of one kalvera-batch run: "<id>.pdf"
// after the row's id, "<line>.pdf" when the table has no id column or the id
// is empty. Whatever the id holds, the name stays inside the sheets' folder
// and differs from every earlier name of the run:
//
//   "north"   -> "north.pdf"        "../x"  -> "_._x.pdf"
//   "/etc/x"  -> "_etc_x.pdf"       "con"   -> "_con.pdf"
//   "north" again -> "north-2.pdf"  ""      -> "7.pdf" (line 7)
//   "-rf"     -> "_rf.pdf"          "a\u2215b" -> "a_b.pdf" (a look-alike slash)
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

namespace kalvera::batch {

class TSheetNames {
  public:
    // A name ending in ".pdf" with no path separator, never "." or "..",
    // not starting with a dot or a "-", without invisible characters or
    // look-alikes of "/", "\", ":" and ".", at most kLongestName bytes.
    std::string NameFor(std::string_view id, long line);

    static constexpr std::size_t kLongestName = 128;

  private:
    std::unordered_set<std::string> taken_; // names folded to lower case
};

} // namespace kalvera::batch
