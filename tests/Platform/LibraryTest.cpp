// The image of a loaded library: what lies in it and what does not; the loaded objects before and
// after closing one; marks of where an address lay, asked again after a close.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Library.hpp"

namespace {

using Platform::ImageHolds;
using Platform::LibraryImage;

// Uses the built probe library: an address in its code and one in its zero-filled data both lie in
// its segments, while a static of the test and a function of the platform code do not.
TEST(LibraryImageTest, HoldsTheLibrarysCodeAndDataAndNothingElse)
{
    Platform::LibraryHandle library = Platform::OpenLibrary((std::string(KOBU_TEST_LIB_DIR) + "/ProbeLogic.so").c_str());
    ASSERT_NE(library, nullptr);
    // ObjectsHold takes a list, so the single object is wrapped in one.
    const std::vector<Platform::LoadedObject> object = {Platform::FindLoadedObject(library)};
    void *code = Platform::FindLibrarySymbol(library, "ProbeReceivedInfo");
    ASSERT_NE(code, nullptr);
    // The library's zero-filled record of the last link.
    const void *zeroFilled = reinterpret_cast<const void *const *(*)()>(code)();
    static int32_t ours = 0;

    EXPECT_TRUE(Platform::ObjectsHold(object, code, 1));
    EXPECT_TRUE(Platform::ObjectsHold(object, zeroFilled, 8));
    EXPECT_FALSE(Platform::ObjectsHold(object, &ours, sizeof(ours)));
    EXPECT_FALSE(Platform::ObjectsHold(object, (const void *)&Platform::FindLoadedObject, 1));
    Platform::CloseLibrary(library);

    // A value-initialised image holds nothing, not even a zero-length range at null.
    const LibraryImage none = {};
    EXPECT_FALSE(ImageHolds(none, nullptr, 0));
}

TEST(LibraryImageTest, ARangeCountsWhenAnyOfItsBytesLiesInside)
{
    // The image covers 0x1000 up to but not including 0x2000, and a range is held when it reaches
    // any byte in there. So 0x0FFF with size 2 reaches 0x1000, and a zero size at 0x1000 still
    // counts. SIZE_MAX from 0x0800 counts without its end wrapping it out, while anything starting
    // at 0x2000 does not.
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

TEST(LoadedObjectsTest, ClosingALibraryTakesItsObjectAwayAndNothingElse)
{
    // A library nothing else opens, so closing it unmaps it.
    const std::string path = std::string(KOBU_TEST_LIB_DIR) + "/ModStorageHelper.so";
    Platform::LibraryHandle library = Platform::OpenLibrary(path.c_str());
    ASSERT_NE(library, nullptr);
    const void *code = Platform::FindLibrarySymbol(library, "QueueHelperStorageWork");
    ASSERT_NE(code, nullptr);
    const Platform::LoadedObject object = Platform::FindLoadedObject(library);
    EXPECT_EQ(object.name, path);
    EXPECT_FALSE(object.segments.empty());
    EXPECT_TRUE(Platform::ObjectsHold({object}, code, 1));
    static int32_t ours = 0;
    EXPECT_FALSE(Platform::ObjectsHold({object}, &ours, sizeof(ours)));

    // Listed before the close so that ObjectsGone has something to compare against. The gone entry
    // keeps the base and segments it had, so it still holds the unmapped code address.
    const std::vector<Platform::LoadedObject> before = Platform::ListLoadedObjects();
    Platform::CloseLibrary(library);
    const std::vector<Platform::LoadedObject> gone = Platform::ObjectsGone(before, Platform::ListLoadedObjects());
    ASSERT_EQ(gone.size(), 1u);
    EXPECT_EQ(gone[0].name, path);
    EXPECT_EQ(gone[0].base, object.base);
    EXPECT_TRUE(Platform::ObjectsHold(gone, code, 1));

    // With the same list on both sides, nothing is gone.
    EXPECT_TRUE(Platform::ObjectsGone(before, before).empty());
    // A null handle gives an object with no segments, and an empty list holds no address.
    EXPECT_TRUE(Platform::FindLoadedObject(nullptr).segments.empty());
    EXPECT_FALSE(Platform::ObjectsHold({}, code, 1));
}

TEST(ObjectMarkTest, AMarkOfALibraryAddressOutlivesItsCloseOnlyAsGone)
{
    const std::string path = std::string(KOBU_TEST_LIB_DIR) + "/ModStorageHelper.so";
    Platform::LibraryHandle library = Platform::OpenLibrary(path.c_str());
    ASSERT_NE(library, nullptr);
    const void *code = Platform::FindLibrarySymbol(library, "QueueHelperStorageWork");
    ASSERT_NE(code, nullptr);
    // The mark records whether the address lay in a loaded object and that object's base, which
    // here is the library's.
    const Platform::ObjectMark inLibrary = Platform::MarkObjectOf(code);
    EXPECT_TRUE(inLibrary.inObject);
    EXPECT_EQ(inLibrary.base, Platform::FindLoadedObject(library).base);
    EXPECT_TRUE(Platform::StillLoaded(inLibrary));

    // The program's own code and data stay; the heap, a stack and null lie in no object.
    static int32_t ours = 0;
    int32_t onStack = 0;
    std::vector<uint8_t> onHeap(64);
    const Platform::ObjectMark program = Platform::MarkObjectOf((const void *)&Platform::MarkObjectOf);
    EXPECT_TRUE(program.inObject);
    EXPECT_TRUE(Platform::MarkObjectOf(&ours).inObject);
    // Heap, stack and null addresses are all marked as lying in no object.
    for (const void *nowhere : {(const void *)onHeap.data(), (const void *)&onStack, (const void *)nullptr})
        EXPECT_FALSE(Platform::MarkObjectOf(nowhere).inObject) << nowhere;

    Platform::CloseLibrary(library);
    EXPECT_FALSE(Platform::StillLoaded(inLibrary));
    EXPECT_TRUE(Platform::StillLoaded(program));
    // A mark that lies in no object is still reported as loaded after the close.
    EXPECT_TRUE(Platform::StillLoaded(Platform::MarkObjectOf(onHeap.data())));

    // Opened again, whether at the same address or not, it is the object it names or it is not.
    library = Platform::OpenLibrary(path.c_str());
    ASSERT_NE(library, nullptr);
    // After reopening, the old mark counts as loaded exactly when the library came back at the
    // base the mark recorded.
    EXPECT_EQ(Platform::StillLoaded(inLibrary), Platform::FindLoadedObject(library).base == inLibrary.base);
    Platform::CloseLibrary(library);
}

} // namespace
