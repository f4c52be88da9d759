// The Windows-1251 table: landmarks of the code page, the one byte without a
// character, and, where the C library has a converter, every byte against it.
#include "batch/windows_1251.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#if __has_include(<iconv.h>)
#include <iconv.h>
#endif

namespace kalvera::batch {
namespace {

TEST(Windows1251, Landmarks) {
    struct TCase {
        unsigned char Byte;
        char32_t Code;
    };
    const TCase cases[] = {
        {0x00, U'\0'},     {0x41, U'A'},      {0x7F, U'\x7F'}, {0x80, U'Ђ'}, {0x88, U'€'},
        {0x98, U'\uFFFD'}, {0xA0, U'\u00A0'}, {0xA8, U'Ё'},    {0xB8, U'ё'}, {0xB9, U'№'},
        {0xC0, U'А'},      {0xDF, U'Я'},      {0xE0, U'а'},    {0xFF, U'я'},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(Windows1251CodePoint(c.Byte), c.Code) << std::hex << unsigned{c.Byte};
}

TEST(Windows1251, EveryByteButOneHasACharacterOfItsOwn) {
    std::set<char32_t> seen;
    for (unsigned byte = 0x80; byte <= 0xFF; ++byte) {
        const char32_t code = Windows1251CodePoint(static_cast<unsigned char>(byte));
        EXPECT_GE(code, 0x80U) << std::hex << byte;
        if (byte != 0x98) {
            EXPECT_TRUE(seen.insert(code).second) << std::hex << byte;
        }
    }
    EXPECT_EQ(seen.count(U'\uFFFD'), 0U);
}

TEST(Windows1251, AppendsUtf8OfOneTwoAndThreeBytes) {
    std::string text = "x";
    AppendWindows1251("a\xC0\xB9\x98", text);
    EXPECT_EQ(text, "xaА№\xEF\xBF\xBD");
}

#if __has_include(<iconv.h>)
TEST(Windows1251, AgreesWithTheCLibraryOnEveryByte) {
    const iconv_t converter = iconv_open("UTF-8", "WINDOWS-1251");
    // A C library for another machine may come without its converter modules.
    if (converter == reinterpret_cast<iconv_t>(-1))
        GTEST_SKIP() << "the C library has no Windows-1251 converter here";
    for (unsigned byte = 0; byte <= 0xFF; ++byte) {
        if (byte == 0x98)
            continue; // the C library has no character for it either
        char in = static_cast<char>(byte);
        char out[8] = {};
        char *inPointer = &in;
        char *outPointer = out;
        std::size_t inLeft = 1;
        std::size_t outLeft = sizeof(out);
        ASSERT_NE(iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft),
                  static_cast<std::size_t>(-1))
            << std::hex << byte;
        std::string ours;
        AppendWindows1251(std::string_view(&in, 1), ours);
        EXPECT_EQ(ours, std::string(out, sizeof(out) - outLeft)) << std::hex << byte;
    }
    iconv_close(converter);
}
#endif

} // namespace
} // namespace kalvera::batch
