// Seeds of the scene target: layers, and entity records with every attribute type, placed in the
// scene range and the overflow range; attributes named twice, a value overlapping a text, a slot
// used twice, and a class the scene does not list.

#include "FuzzClasses.hpp"
#include "FuzzSeeds.hpp"
#include "fixtures/SceneWriters.hpp"

namespace {

SceneClass MoverRecord()
{
    SceneClass record;
    record.name = FuzzClassNames[0];
    record.attributes.push_back({"filter", SceneUInt8});
    for (const FuzzAttribute &attribute : FuzzMoverAttributes)
        record.attributes.push_back({attribute.name, attribute.type});
    return record;
}

// One value per attribute of MoverRecord, varied by n.
std::vector<SceneValue> MoverValues(int32_t n)
{
    std::vector<SceneValue> values = {SceneValue(n % 3 ? 0x01 : 0x04)};
    for (const FuzzAttribute &attribute : FuzzMoverAttributes) {
        if (attribute.type == SceneString)
            values.push_back(SceneValue::Text(n % 2 ? u"label" : u"a longer text of the scene"));
        else if (attribute.type == SceneFloat)
            values.push_back(SceneValue::Float(0.5f * n));
        else
            values.push_back(SceneValue(0x01020304 * n, -n));
    }
    return values;
}

} // namespace

KOBU_FUZZ_SEEDS(scene)
{
    SceneLayer layer;
    layer.name = "Ground";
    layer.width = 5;
    layer.height = 3;
    layer.scrollInfo = {{256, 1, 1, 0}, {128, -1, 0, 1}};
    for (uint16_t t = 0; t < 15; ++t)
        layer.tiles.push_back(t);
    SceneLayer strip = layer;
    strip.name = "Strip";
    strip.type = 1;
    strip.width = 1;
    strip.height = 9;
    strip.tiles.assign(9, 0x0C01);

    SceneClass mover = MoverRecord();
    for (int32_t n = 0; n < 4; ++n)
        mover.entities.push_back({(uint16_t)(n * 3), n << 16, -n << 16, MoverValues(n)});
    mover.entities.push_back({2100, 0, 0, MoverValues(5)});

    SceneFileData plain;
    plain.editorText = "editor";
    plain.layers = {layer, strip};
    plain.classes = {mover};
    seeds.push_back(WriteSceneFile(plain));

    // An attribute named twice, first as text, then as numbers over its pointer; a slot used twice.
    SceneClass twice;
    twice.name = FuzzClassNames[0];
    twice.attributes = {{"label", SceneString}, {"label", SceneVector2}, {"text", SceneString}, {"u32", SceneString},
                        {"text", SceneInt32}};
    twice.entities = {{1, 0, 0, {SceneValue::Text(u"first"), SceneValue(0x1234, 0x5678), SceneValue::Text(u"second"),
                                 SceneValue::Text(u"third"), SceneValue(77)}},
                      {1, 0, 0, {SceneValue::Text(u"again"), SceneValue(1, 2), SceneValue::Text(u"x"),
                                 SceneValue::Text(u"y"), SceneValue(5)}},
                      {2050, 0, 0, {SceneValue::Text(u"far"), SceneValue(3, 4), SceneValue::Text(u"z"),
                                    SceneValue::Text(u"w"), SceneValue(6)}}};
    SceneClass other;
    other.name = "NotInTheScene";
    other.attributes = {{"text", SceneString}, {"u8", SceneUInt8}};
    other.entities = {{7, 0, 0, {SceneValue::Text(u"skipped"), SceneValue(1)}}};
    SceneClass bare;
    bare.name = FuzzClassNames[2];
    bare.attributes = {{"any", 12}, {"edge", SceneVector2}, {"lateText", SceneString}};
    bare.entities = {{9, 0, 0, {SceneValue(0), SceneValue(1, 2), SceneValue::Text(u"late")}}};

    SceneFileData overlapping;
    overlapping.classes = {mover, twice, other, bare};
    seeds.push_back(WriteSceneFile(overlapping));
}
