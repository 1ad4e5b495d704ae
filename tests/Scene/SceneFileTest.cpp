/*
 * Builds scene files with WriteSceneFile, stores them at the path LoadSceneFile reads, and checks
 * what the loader puts into tile layers, palette banks and entity slots. SetUp registers two
 * classes, Mover and Edgy, whose serialize callbacks declare editable variables at byte offsets
 * into EntityMover; the file's attributes are matched to those declarations by name. Every stage
 * class ID maps to itself, and the scene filter starts at 0xFF, so entities are removed only in
 * tests that lower it. The later tests damage whole files, or lay attributes over text fields, and
 * check that the loader stays inside each slot and leaves the strings pool consistent.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <string>

#include "support/EngineStringText.hpp"
#include "Core/EngineStrings.hpp"
#include "Core/Storage.hpp"
#include "Scene/Entity.hpp"
#include "Scene/SceneFile.hpp"
#include "Scene/StageTestSupport.hpp"
#include "fixtures/PackFixture.hpp"
#include "support/TempDir.hpp"

namespace {

// An entity layout with one field for each attribute type the loader writes. It begins with
// Entity, so the class ID, filter and position sit at the offsets the loader uses.
struct EntityMover {
    Entity base;
    int32_t value;
    uint16_t word;
    uint8_t flag;
    Vector2 pair;
    float ratio;
    int32_t tail; // its place ends where label begins: an 8-byte value here runs into label's pointer
    EngineString label;
};
// These checks pin the layout: the struct fits in one slot, and tail ends exactly where label's
// chars pointer begins, which several malformed-text cases depend on.
static_assert(sizeof(EntityMover) <= (size_t)ENTITY_SLOT_SIZE);
static_assert(offsetof(EntityMover, tail) + 4 == offsetof(EntityMover, label) && offsetof(EngineString, chars) == 0);

// These are passed as the static-pointer slots of the two classes and are reset to null in SetUp,
// before each registration.
Object *moverStatics = nullptr;
Object *edgyStatics = nullptr;
// Set at the end of EdgySerialize, after 303 declarations, so a test can read how many the list
// actually kept.
int32_t serializeCount = 0;

void MoverSerialize()
{
    // Each offset is the field's byte position inside EntityMover, so a value read from the file
    // is written straight into the slot at that position.
    AddEditableVariable(SceneInt32, "value", 0, (int32_t)offsetof(EntityMover, value));
    AddEditableVariable(SceneUInt16, "word", 0, (int32_t)offsetof(EntityMover, word));
    AddEditableVariable(SceneUInt8, "flag", 0, (int32_t)offsetof(EntityMover, flag));
    AddEditableVariable(SceneVector2, "pair", 0, (int32_t)offsetof(EntityMover, pair));
    AddEditableVariable(SceneFloat, "ratio", 0, (int32_t)offsetof(EntityMover, ratio));
    AddEditableVariable(SceneInt32, "tail", 0, (int32_t)offsetof(EntityMover, tail));
    AddEditableVariable(SceneString, "label", 0, (int32_t)offsetof(EntityMover, label));
}

// Declares attributes whose values would not fit in the slot, and more than the list holds.
void EdgySerialize()
{
    // A 4-byte int at ENTITY_SLOT_SIZE - 2 would overhang the slot by two bytes, -4 lies before
    // the slot, and a string at ENTITY_SLOT_SIZE - 8 has only 8 bytes left.
    AddEditableVariable(SceneInt32, "edge", 0, ENTITY_SLOT_SIZE - 2);
    AddEditableVariable(SceneInt32, "negative", 0, -4);
    AddEditableVariable(SceneString, "lateText", 0, ENTITY_SLOT_SIZE - 8);
    // 300 more declarations push the total well past EDITABLE_VARIABLE_LIMIT.
    for (int32_t i = 0; i < 300; ++i)
        AddEditableVariable(SceneUInt8, "filler", 0, 200);
    serializeCount = editableVarCount;
}

// Returns the record index the class takes, which is the count before it registers. Both test
// classes use sizeof(EntityMover) per entity and sizeof(Object) for statics, and set only a
// serialize callback.
uint16_t RegisterTestClass(const char *name, Object **statics, void (*serialize)())
{
    const uint16_t classID = (uint16_t)objectClassCount;
    RegisterObjectFunctions((void **)statics, name, (int32_t)sizeof(EntityMover), (int32_t)sizeof(Object), {}, {},
                            {}, {}, {}, {}, {}, {}, serialize
#if KOBU_LEGACY
                            ,
                            {}
#endif
    );
    return classID;
}

// Safe to use on any placed slot here, because both registered classes use the EntityMover layout.
EntityMover *Slot(int32_t slot) { return (EntityMover *)EntityAt(slot); }

class SceneFile : public testing::Test {
protected:
    void SetUp() override
    {
        ResetStageState();
        moverStatics = nullptr;
        edgyStatics = nullptr;
        mover = RegisterTestClass("Mover", &moverStatics, MoverSerialize);
        edgy = RegisterTestClass("Edgy", &edgyStatics, EdgySerialize);
        // The identity mapping makes each scene class number equal its record number; classCount
        // then lists only the two records just registered.
        for (int32_t c = 0; c < OBJECT_CLASS_COUNT; ++c)
            stageObjectIDs[c] = c;
        sceneInfo.classCount = (uint16_t)objectClassCount;
        // The one scene entry names folder "Folder" with ID "1", the same folder under which Load
        // writes "Scene1.bin".
        SetSceneList({{"Cat", "Scene A", "Folder", "1", 0xFF}});
        sceneInfo.filter = 0xFF;
    }
    void TearDown() override
    {
        ClearEntities();
        ResetStageState();
    }

    // A cutTo below the encoded size truncates the file to fake a short read; npos, or any larger
    // value, keeps it whole. ASSERT_TRUE inside this void helper returns only from Load, not from
    // the test.
    void Load(const SceneFileData &data, size_t cutTo = std::string::npos)
    {
        std::string bytes = WriteSceneFile(data);
        if (cutTo < bytes.size())
            bytes.resize(cutTo);
        ASSERT_TRUE(WriteDataFile(StagePath("Folder", "Scene1.bin"), bytes));
        LoadSceneFile();
    }

    // Attributes appear in file order. "undeclared" has no matching editable variable, so its
    // value must be read past but never written, and tail is deliberately absent.
    static SceneClass MoverClass(std::vector<SceneEntity> entities)
    {
        SceneClass objectClass;
        objectClass.name = "Mover";
        objectClass.attributes = {{"value", SceneInt32}, {"word", SceneUInt16}, {"flag", SceneUInt8},
                                  {"pair", SceneVector2}, {"ratio", SceneFloat}, {"label", SceneString},
                                  {"undeclared", SceneInt32}};
        objectClass.entities = std::move(entities);
        return objectClass;
    }

    static SceneEntity MoverEntity(uint16_t slot, int32_t value, std::u16string label = u"")
    {
        SceneEntity entity;
        entity.slot = slot;
        // Positions are 16.16 fixed point: value 50 gives x = 50 << 16 = 3276800 and y = -3276800.
        entity.x = value << 16;
        entity.y = -value << 16;
        // The values line up with MoverClass's attributes by position, ending with 0x5A5A5A5A for
        // "undeclared".
        entity.values = {value, value + 1, 7, {value, -value}, SceneValue::Float(1.5f), SceneValue::Text(label),
                         0x5A5A5A5A};
        return entity;
    }

    TempDir dir{"scenefile"};
    DataFileScope files;
    uint16_t mover = 0;
    uint16_t edgy = 0;
};

TEST_F(SceneFile, WriterOutputDecodedByHand)
{
    SceneFileData data;
    data.editorText = "E";
    SceneClass objectClass;
    objectClass.name = "abc";
    objectClass.attributes = {{"abc", SceneUInt16}};
    objectClass.entities = {{0x0102, 0x11223344, -1, {0x0A0B}}};
    data.classes = {objectClass};
    const std::string bytes = WriteSceneFile(data);

    // The same 16 bytes are written twice below, once for the class named "abc" and once for its
    // one attribute, also named "abc".
    const unsigned char md5abc[16] = {0x90, 0x01, 0x50, 0x98, 0x3c, 0xd2, 0x4f, 0xb0,
                                      0xd6, 0x96, 0x3f, 0x7d, 0x28, 0xe1, 0x7f, 0x72};
    // The 4-byte signature includes the terminating zero, followed by 16 zero bytes.
    std::string expected("SCN", 4);
    expected.append(16, '\0');
    expected += std::string("\x01" "E" "\x00", 3); // editor text, one skipped byte
    expected += std::string("\x00\x01", 2);      // no layers, one class
    expected.append((const char *)md5abc, 16);
    expected += '\x02';                           // two attributes: the leading one and "abc"
    expected.append((const char *)md5abc, 16);
    expected += std::string("\x01\x01\x00", 3);  // type 1, one entity
    // The entity, little-endian: slot 0x0102 as 02 01, x 0x11223344 as 44 33 22 11, y -1 as four
    // FF bytes, then the u16 value 0x0A0B as 0B 0A.
    expected += std::string("\x02\x01\x44\x33\x22\x11\xFF\xFF\xFF\xFF\x0B\x0A", 12);
    EXPECT_EQ(bytes, expected);

    // A block: u32 length (4 + zlib bytes), then the big-endian raw size, then zlib data.
    const std::string block = WriteSceneBlock({1, 2, 3});
    ASSERT_GT(block.size(), 8u);
    // Only the low 16 bits of the length field are compared here.
    EXPECT_EQ((uint8_t)block[0] | (uint8_t)block[1] << 8, (int)block.size() - 4);
    EXPECT_EQ(block.substr(4, 4), std::string("\x00\x00\x00\x03", 4));
    EXPECT_EQ((uint8_t)block[8], 0x78); // zlib header
}

TEST_F(SceneFile, LayersAndEntitiesLandWhereTheFileSays)
{
    // Row mask bits select blocks of 16 entries: the global mask 0x0003 fills indices 0 and 16 of
    // bank 1, and the stage mask 0x0002 replaces only index 16. So the bank ends up with 0x1111 at
    // 0 and 0x3333 at 16.
    globalPaletteRows[1] = 0x0003;
    globalPalette[1][0] = 0x1111;
    globalPalette[1][16] = 0x2222;
    stagePaletteRows[1] = 0x0002;
    stagePalette[1][16] = 0x3333;

    SceneLayer background;
    background.name = "Background";
    background.type = LAYER_HSCROLL;
    background.drawGroup = 2;
    background.width = 5;
    background.height = 3;
    // parallaxFactor is kept as given, while scrollSpeed is stored multiplied by 256, so 2 becomes
    // 512.
    background.parallaxFactor = -128;
    background.scrollSpeed = 2;
    background.scrollInfo = {{256, 1, 1, 7}, {128, -1, 0, 0}};
    // 80 line-scroll bytes alternate between 0 and 1, and the 15 tiles fill the 5x3 grid row by
    // row.
    for (int32_t i = 0; i < 80; ++i)
        background.lineScroll.push_back((uint8_t)(i % 2));
    for (int32_t i = 0; i < 15; ++i)
        background.tiles.push_back((uint16_t)(0x100 + i));
    SceneLayer foreground;
    foreground.name = "Foreground";
    foreground.type = LAYER_BASIC;
    foreground.width = 1;
    foreground.height = 1;
    foreground.tiles = {0x0C01};

    SceneFileData data;
    data.layers = {background, foreground};
    data.classes = {MoverClass({MoverEntity(5, 50, u"five"), MoverEntity(2, 20, u"two"),
                                MoverEntity(2100, 99, u"far")})};
    LogWatch log;
    Load(data);

    const TileLayer &layer = tileLayers[0];
    EXPECT_EQ(layer.type, LAYER_HSCROLL);
    for (uint8_t group : layer.drawGroup)
        EXPECT_EQ(group, 2);
    EXPECT_EQ(layer.xsize, 5);
    EXPECT_EQ(layer.ysize, 3);
    // The grid is rounded up to powers of two: a width of 5 becomes 8 (shift 3) and a height of 3
    // becomes 4 (shift 2). Cell (x, y) sits at (y << 3) + x, so (4, 2) is index 20 and holds 0x100
    // + 14, and cells outside 5x3 are 0xFFFF.
    EXPECT_EQ(layer.widthShift, 3);
    EXPECT_EQ(layer.heightShift, 2);
    EXPECT_EQ(layer.parallaxFactor, -128);
    EXPECT_EQ(layer.scrollSpeed, 2 * 256);
    EXPECT_EQ(memcmp(layer.hash, HashName("Background").bytes, 16), 0);
    ASSERT_NE(layer.layout, nullptr);
    for (int32_t y = 0; y < 4; ++y) {
        for (int32_t x = 0; x < 8; ++x) {
            const uint16_t expected = (x < 5 && y < 3) ? (uint16_t)(0x100 + y * 5 + x) : 0xFFFF;
            EXPECT_EQ(layer.layout[(y << 3) + x], expected) << x << "," << y;
        }
    }
    ASSERT_EQ(layer.scrollInfoCount, 2);
    EXPECT_EQ(layer.scrollInfo[0].parallaxFactor, 256);
    EXPECT_EQ(layer.scrollInfo[0].scrollSpeed, 256);
    EXPECT_EQ(layer.scrollInfo[0].deform, 1);
    EXPECT_EQ(layer.scrollInfo[0].unknown, 7);
    EXPECT_EQ(layer.scrollInfo[1].parallaxFactor, 128);
    EXPECT_EQ(layer.scrollInfo[1].scrollSpeed, -256);
    ASSERT_NE(layer.lineScroll, nullptr);
    for (int32_t i = 0; i < 80; ++i)
        EXPECT_EQ(layer.lineScroll[i], i % 2);

    // A 1x1 layer still gets a shift of 1, so its row is two cells wide with the second one empty.
    // Layer 2 is not in the file, so it has no size and no layout.
    EXPECT_EQ(tileLayers[1].widthShift, 1);
    EXPECT_EQ(tileLayers[1].layout[0], 0x0C01);
    EXPECT_EQ(tileLayers[1].layout[1], 0xFFFF);
    EXPECT_EQ(tileLayers[2].xsize, 0);
    EXPECT_EQ(tileLayers[2].layout, nullptr);

    const struct {
        int32_t slot;
        int32_t value;
        const char *label;
    } placed[] = {{64, 20, "two"}, {65, 50, "five"}, {66, 99, "far"}};
    for (const auto &expected : placed) {
        SCOPED_TRACE(expected.slot);
        const EntityMover *entity = Slot(expected.slot);
        EXPECT_EQ(entity->base.classID, mover);
        EXPECT_EQ(entity->base.filter, 0xFF);
        EXPECT_EQ(entity->base.position.x, expected.value << 16);
        EXPECT_EQ(entity->base.position.y, -expected.value << 16);
        EXPECT_EQ(entity->value, expected.value);
        EXPECT_EQ(entity->word, expected.value + 1);
        EXPECT_EQ(entity->flag, 7);
        EXPECT_EQ(entity->pair.x, expected.value);
        EXPECT_EQ(entity->pair.y, -expected.value);
        EXPECT_EQ(entity->ratio, 1.5f);
        EXPECT_EQ(Text(entity->label), expected.label);
    }
    // Only three entities are placed. The declaration list is null again once the file has been
    // read.
    EXPECT_EQ(Slot(67)->base.classID, 0);
    EXPECT_EQ(editableVarList, nullptr);

    EXPECT_EQ(paletteBanks[1][0], 0x1111);
    EXPECT_EQ(paletteBanks[1][16], 0x3333);
    EXPECT_EQ(log.Text().find("unimplemented"), std::string::npos);
}

TEST_F(SceneFile, FilterRemovesEntitiesAndCompactsTheRest)
{
    SceneClass objectClass;
    objectClass.name = "Mover";
    objectClass.attributes = {{"filter", SceneUInt8}, {"value", SceneInt32}};
    // Filters 0x01, 0x02 and 0x03 are tested against the scene filter 0x01. The 0x02 entity is
    // dropped, and the survivors slide down, so value 30 lands in slot 65 right after 10.
    objectClass.entities = {{0, 0, 0, {0x01, 10}}, {1, 0, 0, {0x02, 20}}, {2, 0, 0, {0x03, 30}}};
    SceneClass unfiltered;
    unfiltered.name = "Mover";
    unfiltered.attributes = {{"value", SceneInt32}};
    unfiltered.entities = {{3, 0, 0, {40}}};

    SceneFileData data;
    data.classes = {objectClass, unfiltered};
    sceneInfo.filter = 0x01;
    Load(data);

    EXPECT_EQ(Slot(64)->value, 10);
    EXPECT_EQ(Slot(65)->value, 30);
    EXPECT_EQ(Slot(66)->value, 40); // no "filter" attribute: the preset 0xFF passes
    EXPECT_EQ(Slot(66)->base.filter, 0xFF);
    EXPECT_EQ(Slot(67)->base.classID, 0);
}

TEST_F(SceneFile, UnlistedClassesArePlacedAsClassZeroAndLoggedFromPositionTwo)
{
    SceneClass ghost;
    ghost.name = "Ghost";
    ghost.attributes = {{"value", SceneInt32}};
    ghost.entities = {{0, 0x10000, 0, {5}}};
    SceneClass phantom = ghost;
    phantom.name = "Phantom";
    phantom.entities = {};
    SceneFileData data;
    data.classes = {MoverClass({}), ghost, phantom};

    LogWatch log;
    Load(data);

    // Ghost sits at position 1 in the file and Phantom at 2; only the position-2 message appears,
    // although neither class is registered. Ghost's entity is still placed, with class ID 0.
    EXPECT_FALSE(log.Has("Object Class 1 is unimplemented!"));
    EXPECT_TRUE(log.Has("Object Class 2 is unimplemented!"));
    EXPECT_EQ(Slot(64)->base.classID, 0);
    EXPECT_EQ(Slot(64)->base.position.x, 0x10000);
    EXPECT_EQ(Slot(64)->value, 0); // the values of an unlisted class are skipped
}

TEST_F(SceneFile, TextAttributesSurviveCompactionAfterTheyMove)
{
    SceneClass objectClass;
    objectClass.name = "Mover";
    objectClass.attributes = {{"filter", SceneUInt8}, {"label", SceneString}};
    auto entity = [](uint16_t slot, uint8_t filter, const char16_t *label) {
        return SceneEntity{slot, 0, 0, {filter, SceneValue::Text(label)}};
    };
    // The dropped entities' texts must be freed, and the kept ones at file slots 1 and 3000 move
    // down to 64 and 65.
    objectClass.entities = {entity(0, 0x02, u"dropped"), entity(1, 0x01, u"Hello"), entity(3000, 0x01, u"Far"),
                            entity(3001, 0x02, u"gone")};
    SceneFileData data;
    data.classes = {objectClass};
    sceneInfo.filter = 0x01;
    Load(data);

    ASSERT_EQ(Text(Slot(64)->label), "Hello");
    ASSERT_EQ(Text(Slot(65)->label), "Far");

    // The strings pool drops the dead strings and slides the live ones down; then new strings take
    // the freed space. The moved entities must still see their own text.
    CompactStorage(PoolStrings);
    EngineString scribble{};
    // A 48-character string reuses the space that compaction freed, so a label still pointing at
    // an old place would now read X's instead of its own text.
    InitString(&scribble, "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX", 0);
    EXPECT_EQ(Text(Slot(64)->label), "Hello");
    EXPECT_EQ(Text(Slot(65)->label), "Far");
    // The moved label's chars pointer is still registered as a block of the strings pool.
    EXPECT_EQ(FindStoragePool(Slot(64)->label.chars), PoolStrings);
    FreeStorage(&scribble.chars);
}

TEST_F(SceneFile, EditableVariablesStopAt255AndOnlyWhileAFileIsRead)
{
    // A declaration made while no file is being read is ignored, so the count stays 0.
    AddEditableVariable(SceneUInt8, "outside", 0, 0);
    EXPECT_EQ(editableVarCount, 0);

    SceneClass objectClass;
    objectClass.name = "Edgy";
    objectClass.attributes = {{"edge", SceneInt32}, {"negative", SceneInt32}, {"lateText", SceneString}};
    // 0x7FFFFFFF values go to offsets that overhang the slot or lie before it. The zero checks
    // below cover the first 16 bytes of slot 65 and the last 16 bytes of slot 63, on either side
    // of slot 64.
    objectClass.entities = {{4, 0, 0, {0x7FFFFFFF, 0x7FFFFFFF, SceneValue::Text(u"spill")}}};
    SceneFileData data;
    data.classes = {MoverClass({}), objectClass};
    Load(data);

    // The 303 declarations stop at EDITABLE_VARIABLE_LIMIT.
    EXPECT_EQ(serializeCount, EDITABLE_VARIABLE_LIMIT);
    EXPECT_EQ(Slot(64)->base.classID, edgy); // placed, and nothing written outside its slot
    const uint8_t zeros[16] = {};
    EXPECT_EQ(memcmp(objectEntityList[65].bytes, zeros, sizeof(zeros)), 0);
    EXPECT_EQ(memcmp(objectEntityList[63].bytes + ENTITY_SLOT_SIZE - 16, zeros, sizeof(zeros)), 0);
}

TEST_F(SceneFile, MissingOrUnsignedFileLeavesAnEmptyScene)
{
    // A stale entity and a stale layer width are set first, to show that a load with no file still
    // clears the scene.
    EntityAt(70)->classID = 3;
    tileLayers[0].xsize = 9;
    LoadSceneFile(); // no file
    EXPECT_EQ(EntityAt(70)->classID, 0);
    EXPECT_EQ(tileLayers[0].xsize, 0);

    SceneFileData data;
    // With the wrong signature "SCX", slot 64 stays empty even though the file lists an entity.
    data.signature = std::string("SCX", 4);
    data.classes = {MoverClass({MoverEntity(0, 1)})};
    Load(data);
    EXPECT_EQ(EntityAt(64)->classID, 0);
}

// Text attributes stay sound whatever the file writes over them: an attribute named twice, or a value
// whose size runs into a text's bytes, drops the text it reaches before writing, so no registered
// string is left with a pointer the file chose. Each shape runs with the entity kept (and moved down
// by the filter) and filtered out (its strings freed).
TEST_F(SceneFile, MalformedTextAttributesNeverCorruptTheStringsPool)
{
    // Low bytes of the first block the strings pool hands out after a reset, moved by 2: a pointer
    // inside the pool but not to a block, the worst a file can write over a text's pointer.
    auto insidePool = [] { return (uintptr_t)storagePools[PoolStrings].data + sizeof(StorageBlockHeader) + 2; };
    // values is a function so that insidePool is worked out after each pass's ResetStorage,
    // against the pool as it stands then.
    struct Case {
        const char *name;
        std::vector<SceneAttribute> attributes; // after "filter"
        std::function<std::vector<SceneValue>()> values;
        const char *label;      // expected text of label, or null: label holds no string
        const char *ratioText;  // expected text of a string written at ratio's place, or null
        std::function<void(const EntityMover &)> check;
    };
    const Case cases[] = {
        {"label named twice, a byte over its pointer",
         {{"label", SceneString}, {"label", SceneUInt8}},
         [&] { return std::vector<SceneValue>{SceneValue::Text(u"first"), SceneValue((int64_t)(insidePool() & 0xFF))}; },
         nullptr, nullptr,
         [&](const EntityMover &e) {
             // chars holds exactly that one byte, so the dropped text "first" left the pointer
             // zeroed before the UInt8 write; length and capacity are 0 as well.
             EXPECT_EQ((uintptr_t)e.label.chars, insidePool() & 0xFF);
             EXPECT_EQ(e.label.length, 0);
             EXPECT_EQ(e.label.capacity, 0);
         }},
        {"label named twice, two texts",
         {{"label", SceneString}, {"label", SceneString}},
         [] { return std::vector<SceneValue>{SceneValue::Text(u"first"), SceneValue::Text(u"second")}; }, "second",
         nullptr, [](const EntityMover &) {}},
        {"label named twice, a vector over its pointer",
         {{"label", SceneString}, {"label", SceneVector2}},
         [] { return std::vector<SceneValue>{SceneValue::Text(u"first"), SceneValue(0x11223344, 0x55667788)}; }, nullptr,
         nullptr, [](const EntityMover &e) { EXPECT_EQ((uintptr_t)e.label.chars, 0x5566778811223344u); }},
        {"a vector at tail runs into label's pointer",
         {{"label", SceneString}, {"tail", SceneVector2}},
         [&] {
             // tail lies 4 bytes before label, so the vector's second value reaches the low half
             // of label's pointer. "Hello" is dropped before that write, so label owns no string.
             return std::vector<SceneValue>{SceneValue::Text(u"Hello"), SceneValue(7, (int64_t)(uint32_t)insidePool())};
         },
         nullptr, nullptr, [](const EntityMover &e) { EXPECT_EQ(e.tail, 7); }},
        {"label written after the vector that reaches it",
         {{"tail", SceneVector2}, {"label", SceneString}},
         [] { return std::vector<SceneValue>{SceneValue(7, 8), SceneValue::Text(u"Hello")}; }, "Hello", nullptr,
         [](const EntityMover &e) { EXPECT_EQ(e.tail, 7); }},
        {"a text at ratio runs into label",
         {{"label", SceneString}, {"ratio", SceneString}},
         [] { return std::vector<SceneValue>{SceneValue::Text(u"Hello"), SceneValue::Text(u"zz")}; }, nullptr, "zz",
         [](const EntityMover &) {}},
        {"label written over the text at ratio",
         {{"ratio", SceneString}, {"label", SceneString}},
         [] { return std::vector<SceneValue>{SceneValue::Text(u"zz"), SceneValue::Text(u"Hello")}; }, "Hello", nullptr,
         [](const EntityMover &) {}},
    };

    sceneInfo.filter = 0x01;
    for (const Case &c : cases) {
        // Each case runs twice against the scene filter 0x01: filter 0x01 keeps the entity and
        // 0x02 drops it.
        for (const uint8_t filter : {0x01, 0x02}) {
            SCOPED_TRACE(std::string(c.name) + (filter == 0x01 ? ", kept" : ", filtered out"));
            ClearEntities();
            // Resetting the pool makes insidePool() refer to the first block of this pass.
            ResetStorage(PoolStrings);
            SceneClass record;
            record.name = "Mover";
            record.attributes = {{"filter", SceneUInt8}};
            record.attributes.insert(record.attributes.end(), c.attributes.begin(), c.attributes.end());
            std::vector<SceneValue> values = {SceneValue(filter)};
            for (const SceneValue &value : c.values())
                values.push_back(value);
            record.entities = {{1, 0, 0, values}};
            SceneFileData data;
            data.classes = {record};
            Load(data);

            // Every string the pool still has an owner for is one the reader made whole; a compaction
            // and a new string do not disturb them.
            CompactStorage(PoolStrings);
            EngineString scribble{};
            InitString(&scribble, "XXXXXXXXXXXXXXXX", 0);
            const StoragePool &pool = storagePools[PoolStrings];
            const EntityMover &entity = *Slot(64);
            const void *labelOwner = &entity.label.chars;
            const void *ratioOwner = &entity.ratio;
            int32_t owners = 0;
            // Every pool entry other than scribble must belong to label or ratio, and that owner
            // must still hold the block's own data pointer, so no owner is left with an address
            // the file wrote.
            for (uint32_t e = 0; e < pool.entryCount; ++e) {
                if (pool.entries[e] == (void **)&scribble.chars)
                    continue;
                ++owners;
                void *held = nullptr;
                memcpy(&held, pool.entries[e], sizeof(held));
                EXPECT_EQ(held, (void *)pool.dataPointers[e]);
                EXPECT_TRUE(pool.entries[e] == labelOwner || pool.entries[e] == ratioOwner);
            }
            // A dropped entity has had its strings freed: the pool keeps no owners and slot 64
            // stays empty.
            if (filter == 0x02) {
                EXPECT_EQ(owners, 0);
                EXPECT_EQ(entity.base.classID, 0);
                FreeStorage(&scribble.chars);
                continue;
            }
            ASSERT_EQ(entity.base.classID, mover);
            // The number of owners equals the strings expected to live. For example, "two texts"
            // leaves only label, and "a text at ratio runs into label" leaves only the string at
            // ratio.
            EXPECT_EQ(owners, (c.label ? 1 : 0) + (c.ratioText ? 1 : 0));
            if (c.label) {
                EXPECT_EQ(Text(entity.label), c.label);
            }
            if (c.ratioText) {
                EngineString atRatio;
                // Copies the bytes at ratio into an EngineString so the string stored there can be
                // read.
                memcpy(&atRatio, &entity.ratio, sizeof(atRatio));
                EXPECT_EQ(Text(atRatio), c.ratioText);
            }
            c.check(entity);
            FreeStorage(&scribble.chars);
        }
    }
}

// Damaged files: each loads without a sanitizer report and keeps reading in step where it can.
TEST_F(SceneFile, MalformedFilesLoadSafely)
{
    struct Case {
        const char *name;
        std::function<void(SceneFileData &)> damage;
        size_t cutTo;
        // The second class record's entity, value 77, shows whether reading stayed in step all the
        // way to the last record.
        int32_t sentinelPlaced; // 1: the last class record's entity is still read; 0: not; -1: either
        std::function<void()> check;
    };
    auto layer = [](uint16_t width, uint16_t height) {
        SceneLayer layer;
        layer.name = "L";
        layer.width = width;
        layer.height = height;
        return layer;
    };
    const Case cases[] = {
        {"nine layers",
         [&](SceneFileData &d) {
             for (int32_t i = 0; i < 9; ++i)
                 d.layers.push_back(layer(2, 2));
         },
         std::string::npos, true, [] { EXPECT_EQ(tileLayers[7].xsize, 2); }},
        {"300 bands",
         [&](SceneFileData &d) {
             d.layers.push_back(layer(2, 2));
             d.layers[0].scrollInfo.assign(300, SceneScrollInfo{256, 3, 0, 0});
         },
         std::string::npos, true, [] { EXPECT_EQ(tileLayers[0].scrollInfoCount, 256); }},
        {"slot 5000",
         [](SceneFileData &d) { d.classes[0].entities.insert(d.classes[0].entities.begin(), MoverEntity(5000, 1)); },
         std::string::npos, true,
         [] {
             EXPECT_EQ(Slot(64)->value, 1);
             EXPECT_EQ(Slot(65)->value, 77);
             EXPECT_EQ(Slot(66)->base.classID, 0);
         }},
        {"truncated compressed block",
         [&](SceneFileData &d) {
             d.layers.push_back(layer(4, 4));
             // A declared length of 100000 runs past the end of the file, so the layout keeps
             // 0xFFFF and the class records are never reached.
             d.layers[0].layoutShape.length = 100000;
         },
         std::string::npos, false, [] { EXPECT_EQ(tileLayers[0].layout[0], 0xFFFF); }},
        {"too short compressed block",
         [&](SceneFileData &d) {
             d.layers.push_back(layer(4, 4));
             // A block length of 2 cannot hold the 4-byte raw size; whether the last entity is
             // placed is not checked.
             d.layers[0].lineScrollShape.length = 2;
         },
         std::string::npos, -1, [] {}},
        {"block that inflates short",
         [&](SceneFileData &d) {
             d.layers.push_back(layer(4, 4));
             // Only 3 tiles for a 4x4 layer: cells 0 to 2 are copied and cell 3 onward stays
             // 0xFFFF.
             d.layers[0].tiles = {1, 2, 3};
         },
         std::string::npos, true,
         [] {
             EXPECT_EQ(tileLayers[0].layout[2], 3);
             EXPECT_EQ(tileLayers[0].layout[3], 0xFFFF);
         }},
        {"huge raw size",
         [&](SceneFileData &d) {
             d.layers.push_back(layer(2, 1));
             d.layers[0].tiles = {9, 8};
             // Raw sizes far larger than the data still leave the two tiles that did inflate, 9
             // and 8.
             d.layers[0].layoutShape.rawSize = 0xFFFFFFF0;
             d.layers[0].lineScrollShape.rawSize = 0xFFFFFFF0;
         },
         std::string::npos, true, [] { EXPECT_EQ(tileLayers[0].layout[1], 8); }},
        {"grid too large",
         [&](SceneFileData &d) {
             // A 65535 x 65535 grid gets no layout, yet reading continues to the last record.
             d.layers.push_back(layer(65535, 65535));
             d.layers[0].tiles = {1};
             d.layers[0].lineScroll = {0};
         },
         std::string::npos, true, [] { EXPECT_EQ(tileLayers[0].layout, nullptr); }},
        {"attribute count 0",
         [](SceneFileData &d) {
             SceneClass bare;
             bare.name = "Mover";
             // A record declaring zero attributes, with no leading one either, still has its
             // entity placed, and reading stays in step.
             bare.declaredAttributeCount = 0;
             bare.entities = {{7, 0, 0, {}}};
             d.classes.insert(d.classes.begin(), bare);
         },
         std::string::npos, true, [] { EXPECT_EQ(Slot(64)->base.classID, 2); }},
        {"text longer than the file",
         [](SceneFileData &d) {
             SceneEntity entity = MoverEntity(1, 3, u"ab");
             // A text length of 0xFFFF runs past the end of the file, so the last record is not
             // reached.
             entity.values[5] = SceneValue::Text(u"ab", 0xFFFF);
             d.classes[0].entities = {entity};
         },
         std::string::npos, false, [] {}},
        {"file cut in an entity", [](SceneFileData &) {}, 0, false, [] {}},
    };

    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SceneFileData data;
        data.classes = {MoverClass({MoverEntity(10, 1)}), MoverClass({MoverEntity(20, 77)})};
        c.damage(data);
        size_t cut = c.cutTo;
        if (cut == 0)
            cut = WriteSceneFile(data).size() - 40;
        Load(data, cut);

        bool sentinel = false;
        // Every scene slot is scanned, because where the 77 entity lands depends on what was
        // dropped before it.
        for (int32_t slot = SCENE_ENTITY_START; slot < TEMP_ENTITY_START; ++slot)
            sentinel = sentinel || (Slot(slot)->base.classID == mover && Slot(slot)->value == 77);
        if (c.sentinelPlaced >= 0) {
            EXPECT_EQ(sentinel, c.sentinelPlaced == 1);
        }
        c.check();
    }
}

} // namespace
