// The image of a loaded library: what lies in it and what does not.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "Platform/Library.hpp"

namespace {

using Platform::ImageHolds;
using Platform::LibraryImage;

TEST(LibraryImageTest, HoldsTheLibrarysCodeAndDataAndNothingElse)
{
    Platform::LibraryHandle library = Platform::OpenLibrary((std::string(KOBU_TEST_LIB_DIR) + "/ProbeLogic.so").c_str());
    ASSERT_NE(library, nullptr);
    const LibraryImage image = Platform::FindLibraryImage(library);
    void *code = Platform::FindLibrarySymbol(library, "ProbeReceivedInfo");
    ASSERT_NE(code, nullptr);
    // The library's zero-filled record of the last link.
    const void *zeroFilled = reinterpret_cast<const void *const *(*)()>(code)();
    static int32_t ours = 0;

    EXPECT_TRUE(ImageHolds(image, code, 1));
    EXPECT_TRUE(ImageHolds(image, zeroFilled, 8));
    EXPECT_FALSE(ImageHolds(image, &ours, sizeof(ours)));
    EXPECT_FALSE(ImageHolds(image, (const void *)&Platform::FindLibraryImage, 1));
    Platform::CloseLibrary(library);

    const LibraryImage none = Platform::FindLibraryImage(nullptr);
    EXPECT_EQ(none.start, none.end);
    EXPECT_FALSE(ImageHolds(none, nullptr, 0));
}

TEST(LibraryImageTest, ARangeCountsWhenAnyOfItsBytesLiesInside)
{
    const LibraryImage image = {0x1000, 0x2000};
    struct Case {
        uintptr_t address;
        size_t size;
        bool held;
    };
    const Case cases[] = {
        {0x0FFF, 1, false}, {0x0FFF, 2, true},        {0x1000, 0, true},         {0x1FFF, 1, true},
        {0x2000, 1, false}, {0x0800, SIZE_MAX, true}, {0x2000, SIZE_MAX, false}, {0, 0, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ImageHolds(image, (const void *)c.address, c.size), c.held) << std::hex << c.address << " " << c.size;
}

} // namespace
