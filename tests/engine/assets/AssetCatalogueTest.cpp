// The catalogue's defences against bad content: folder slots that keep their places when a file
// breaks, bounded nesting and expansion, physical values refused as the content loads, and event
// calls held to the operations they name.

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/Prefab.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RegisterTypes.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Console.h"
#include "engine/reflect/ClassDB.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "packages/vehicle/ChaseCamera.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vq {
namespace {

using test::TempDir;

// A record type of the tests' own, with a ranged number.
struct Crate {
    int count = 1;
    float weight = 1;
    static void Bind(Binder<Crate>& b) {
        // AtLeast(0) lets 0 itself through, Above(0) does not: a count of 0 loads, a weight of 0
        // is refused.
        b.Field("count", &Crate::count).AtLeast(0);
        b.Field("weight", &Crate::weight).Above(0);
    }
};

// A component of the tests' own with an event and operations for it to call.
class Lamp final : public Component {
public:
    Event onSwitch;
    // The operations do nothing because the tests only look at how calls are checked while
    // loading. What counts is their signatures: Toggle takes no argument, SetLevel takes an
    // integer.
    void Toggle() {}
    void SetLevel(int) {}
    static void Bind(Binder<Lamp>& b) {
        b.Field("onSwitch", &Lamp::onSwitch);
        b.Op("Toggle", &Lamp::Toggle);
        b.Op("SetLevel", &Lamp::SetLevel);
    }
};

class AssetCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The content written by the tests names its types by these strings, so they must be
        // registered before the first load.
        classes.RegisterRecord<Crate>("CatalogueTestCrate");
        classes.RegisterComponent<Lamp>("CatalogueTestLamp");
        RegisterPhysicsTypes(classes);
        RegisterVehicleTypes(classes);
    }

    // Wraps the JSON text of a root object into a whole prefab file. The text goes in as it is,
    // with no escaping or checking, which lets the tests pass broken roots on purpose.
    static std::string PrefabFile(const std::string& root) { return R"({"kind": "prefab", "root": )" + root + "}"; }
    static std::string Named(const std::string& name) { return R"({"name": ")" + name + R"("})"; }
    // Writes the count without looking at its range, so Crates(-2) makes a record that the
    // AtLeast(0) rule refuses.
    static std::string Crates(int count) {
        return R"({"kind": "record", "type": "CatalogueTestCrate", "fields": {"count": )" + std::to_string(count) +
               "}}";
    }
    /// A chain of `levels` objects, each the only child of the one above.
    static std::string Chain(int levels) {
        // Built from the inside out: the leaf is level 1 and each round wraps one parent around
        // it. The loop runs `levels` - 1 times, so Chain(64) is 63 parents and a leaf.
        std::string node = Named("Leaf");
        for (int i = 1; i < levels; ++i)
            node = R"({"name": "L)" + std::to_string(i) + R"(", "children": [)" + node + "]}";
        return node;
    }
    /// The problems met so far that name `file`.
    std::vector<ContentProblem> ProblemsOf(const std::string& file) const {
        std::vector<ContentProblem> out;
        // Warnings are left out: only problems that stopped a file from loading count. The file
        // name must match in full, with its ".json" ending.
        for (const ContentProblem& p : assets.Problems())
            if (p.file == file && p.fatal) out.push_back(p);
        return out;
    }

    // The catalogue is constructed from the registry and the folder, so both must be declared
    // above it.
    ClassDB classes;
    TempDir content;
    AssetCatalogue assets{content.path(), classes};
    ConsoleCapture console;
};

TEST_F(AssetCatalogueTest, ABrokenFileLeavesAnEmptySlotAndTheFilesAfterItKeepTheirPlaces) {
    content.WriteAsset("Prefabs/Row/A", PrefabFile(Named("A")));
    // The name is a number where a string is expected, which breaks this file alone.
    content.WriteAsset("Prefabs/Row/B", PrefabFile(R"({"name": 3})"));
    content.WriteAsset("Prefabs/Row/C", PrefabFile(Named("C")));
    content.WriteAsset("Records/Row/A", Crates(1));
    content.WriteAsset("Records/Row/B", Crates(-2));
    content.WriteAsset("Records/Row/C", Crates(3));

    const auto prefabs = assets.LoadAllPrefabs("Prefabs/Row/");
    ASSERT_EQ(prefabs.size(), 3u);
    ASSERT_NE(prefabs[0], nullptr);
    EXPECT_EQ(prefabs[0]->root.name, "A");
    // The broken file keeps its slot as a null, so C stays at index 2. Code that pairs entries by
    // position depends on this, and must expect nulls in the list.
    EXPECT_EQ(prefabs[1], nullptr);
    ASSERT_NE(prefabs[2], nullptr);
    EXPECT_EQ(prefabs[2]->root.name, "C");
    EXPECT_TRUE(console.Contains("Prefabs/Row/B.json: /root/name: expected a string"));

    const auto records = assets.LoadAllRecords<Crate>("Records/Row/");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0]->count, 1);
    EXPECT_EQ(records[1], nullptr);
    ASSERT_NE(records[2], nullptr);
    EXPECT_EQ(records[2]->count, 3);
}

TEST_F(AssetCatalogueTest, ANestedPrefabThatIsMissingOrBrokenIsNamedAsSuch) {
    // The layer of 99 is what stops this file from loading; it is otherwise a plain object.
    content.WriteAsset("Prefabs/Broken", PrefabFile(R"({"name": "Broken", "layer": 99})"));
    content.WriteAsset("Prefabs/UsesMissing",
                       PrefabFile(R"({"name": "Outer", "children": [{"prefab": "Prefabs/Gone"}]})"));
    content.WriteAsset("Prefabs/UsesBroken",
                       PrefabFile(R"({"name": "Outer", "children": [{"prefab": "Prefabs/Broken"}]})"));
    EXPECT_EQ(assets.LoadPrefab("Prefabs/UsesMissing"), nullptr);
    EXPECT_EQ(assets.LoadPrefab("Prefabs/UsesBroken"), nullptr);
    const auto missing = ProblemsOf("Prefabs/UsesMissing.json");
    // The outer file gets one problem of its own, at the place where it names the nested prefab.
    // The message tells a prefab that does not exist from one that exists but failed.
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].jsonPath, "/root/children/0/prefab");
    EXPECT_EQ(missing[0].message, "prefab \"Prefabs/Gone\" does not exist");
    const auto broken = ProblemsOf("Prefabs/UsesBroken.json");
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_EQ(broken[0].message, "prefab \"Prefabs/Broken\" did not load");
}

TEST_F(AssetCatalogueTest, NestingIsBoundedWhereverItComesFrom) {
    // Children within one file, a chain of nested files, and both mixed: 64 levels load, 65 do not.
    content.WriteAsset("Prefabs/Deep64", PrefabFile(Chain(64)));
    content.WriteAsset("Prefabs/Deep65", PrefabFile(Chain(65)));
    content.WriteAsset("Prefabs/File1", PrefabFile(Named("File1")));
    // File1 is a plain object, and the root of each later file is just the file before it. This
    // nests files without adding a single child.
    for (int i = 2; i <= 70; ++i)
        content.WriteAsset("Prefabs/File" + std::to_string(i),
                           PrefabFile(R"({"prefab": "Prefabs/File)" + std::to_string(i - 1) + R"("})"));
    // Mixed's own root is level 1 and Deep64 brings 64 more, 65 in all, although neither file is
    // too deep by itself.
    content.WriteAsset("Prefabs/Mixed", PrefabFile(R"({"name": "Mixed", "children": [{"prefab": "Prefabs/Deep64"}]})"));
    // Far deeper than any stack could follow.
    std::string abyss;
    // The opening and closing parts must be repeated equally often, so that the text is
    // well-formed and depth is the only thing wrong with it.
    for (int i = 0; i < 100000; ++i) abyss += R"({"name": "A", "children": [)";
    abyss += Named("Bottom");
    for (int i = 0; i < 100000; ++i) abyss += "]}";
    content.WriteAsset("Prefabs/Abyss", PrefabFile(abyss));

    World world(&assets);
    auto deep64 = assets.LoadPrefab("Prefabs/Deep64");
    ASSERT_NE(deep64, nullptr);
    // Copying into the world has to cope with the full permitted depth as well, not just loading.
    EXPECT_NE(assets.Instantiate(*deep64, world), nullptr);
    ASSERT_NE(assets.LoadPrefab("Prefabs/File63"), nullptr); // 62 nestings of a single object
    EXPECT_NE(assets.Instantiate("Prefabs/File63", world), nullptr);

    struct Case {
        const char* asset;
        const char* pointer;
        const char* message;
    };
    // The long pointer is "/root" followed by 64 steps of "/children/0": the root is level 1, so
    // it names the object at level 65, the first one too deep. File70 only reports that File69
    // failed, while File65 is itself one file over the limit. Abyss is refused as a whole
    // document, hence its empty pointer.
    const Case cases[] = {
        {"Prefabs/Deep65",
         "/root"
         "/children/0/children/0/children/0/children/0/children/0/children/0/children/0/children/0"
         "/children/0/children/0/children/0/children/0/children/0/children/0/children/0/children/0"
         "/children/0/children/0/children/0/children/0/children/0/children/0/children/0/children/0"
         "/children/0/children/0/children/0/children/0/children/0/children/0/children/0/children/0"
         "/children/0/children/0/children/0/children/0/children/0/children/0/children/0/children/0"
         "/children/0/children/0/children/0/children/0/children/0/children/0/children/0/children/0"
         "/children/0/children/0/children/0/children/0/children/0/children/0/children/0/children/0"
         "/children/0/children/0/children/0/children/0/children/0/children/0/children/0/children/0",
         "objects nested deeper than 64 levels"},
        {"Prefabs/File70", "/root/prefab", "prefab \"Prefabs/File69\" did not load"},
        {"Prefabs/File65", "/root/prefab", "nested deeper than 64 levels"},
        {"Prefabs/Mixed", "/root/children/0/prefab", "nested deeper than 64 levels"},
        {"Prefabs/Abyss", "", "nested deeper than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asset);
        EXPECT_EQ(assets.LoadPrefab(c.asset), nullptr);
        const auto problems = ProblemsOf(std::string(c.asset) + ".json");
        ASSERT_FALSE(problems.empty());
        // Only the first problem is compared. The path must match exactly, but the message need
        // only contain the text, which is why the Abyss entry can leave out its number.
        EXPECT_EQ(problems[0].jsonPath, c.pointer);
        EXPECT_NE(problems[0].message.find(c.message), std::string::npos) << problems[0].message;
    }
    // A file that was fine on its own stays fine after a deeper one failed through it.
    EXPECT_NE(assets.LoadPrefab("Prefabs/File60"), nullptr);
}

TEST_F(AssetCatalogueTest, NestedPrefabsThatMultiplyFailFastAtTheirBudget) {
    // Each file holds ten copies of the one before: the eleventh would make ten billion objects.
    content.WriteAsset("Prefabs/Bomb0", PrefabFile(Named("Grain")));
    for (int i = 1; i <= 11; ++i) {
        std::string children;
        // Ten references to the previous file, with a comma before each but the first to keep the
        // array valid JSON.
        for (int k = 0; k < 10; ++k)
            children += std::string(k ? ", " : "") + R"({"prefab": "Prefabs/Bomb)" + std::to_string(i - 1) + R"("})";
        content.WriteAsset("Prefabs/Bomb" + std::to_string(i),
                           PrefabFile(R"({"name": "B", "children": [)" + children + "]}"));
    }
    auto underBudget = assets.LoadPrefab("Prefabs/Bomb5");
    ASSERT_NE(underBudget, nullptr);
    // Each file counts itself plus ten times the one before: 1, 11, 111, 1111, 11111, and 111111
    // for Bomb5, still under the limit of 200000.
    EXPECT_EQ(underBudget->root.CountObjects(), 111111u);

    EXPECT_EQ(assets.LoadPrefab("Prefabs/Bomb11"), nullptr);
    // Loading Bomb11 works its way down to Bomb6, the first file that cannot fit. Its own root and
    // the first Bomb5 make 111112 objects; the second would make 222223, so the problem is at
    // child 1 and the other eight are not needed to decide.
    const auto problems = ProblemsOf("Prefabs/Bomb6.json");
    ASSERT_EQ(problems.size(), 1u) << "the first file over the budget says so, once";
    EXPECT_EQ(problems[0].jsonPath, "/root/children/1/prefab");
    EXPECT_NE(problems[0].message.find("more than 200000 objects"), std::string::npos) << problems[0].message;
    // The files above Bomb6 do not repeat the budget message; each failure is passed up as a
    // nested prefab that did not load.
    EXPECT_EQ(ProblemsOf("Prefabs/Bomb11.json").at(0).message, "prefab \"Prefabs/Bomb10\" did not load");
}

TEST_F(AssetCatalogueTest, PhysicalNonsenseIsRefusedWhenTheContentLoads) {
    struct Case {
        const char* components;
        const char* pointer;
        const char* message;
    };
    // Mass and radius must be above 0, while drag and box sizes may be 0. The last two rows fail
    // at different stages: 1e39 is a valid double but too large for a float, so the field check
    // refuses it with its path; 1e999 does not even fit a double, so the JSON parser stops and the
    // path is just "/".
    const Case cases[] = {
        {R"([{"type": "Rigidbody", "fields": {"mass": 0}}])", "/root/components/0/fields/mass",
         "expected a number above 0, found number 0"},
        {R"([{"type": "Rigidbody", "fields": {"mass": -1}}])", "/root/components/0/fields/mass",
         "expected a number above 0, found number -1"},
        {R"([{"type": "Rigidbody", "fields": {"drag": -0.5}}])", "/root/components/0/fields/drag",
         "expected a number 0 or more, found number -0.5"},
        {R"([{"type": "Rigidbody"}, {"type": "CarController", "fields": {"wheelRadius": 0}}])",
         "/root/components/1/fields/wheelRadius", "expected a number above 0, found number 0"},
        {R"([{"type": "SphereCollider", "fields": {"radius": -2}}])", "/root/components/0/fields/radius",
         "expected a number above 0, found number -2"},
        {R"([{"type": "BoxCollider", "fields": {"size": [1, -1, 1]}}])", "/root/components/0/fields/size",
         "expected an array of 3 numbers, each 0 or more, found array [1,-1,1]"},
        {R"([{"type": "CapsuleCollider", "fields": {"direction": 3}}])", "/root/components/0/fields/direction",
         "expected an integer 0 to 2, found number 3"},
        {R"([{"type": "Rigidbody", "fields": {"mass": 1e39}}])", "/root/components/0/fields/mass",
         "expected a number between -3.4e+38 and 3.4e+38, found number 1e+39"},
        {R"([{"type": "Rigidbody", "fields": {"mass": 1e999}}])", "/",
         "not valid JSON: [json.exception.out_of_range.406] number overflow parsing '1e999'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.components);
        // A folder and catalogue for each case let every one reuse the name Prefabs/Car and expect
        // exactly one problem in the list.
        TempDir folder;
        folder.WriteAsset("Prefabs/Car",
                          PrefabFile(R"({"name": "Car", "components": )" + std::string(c.components) + "}"));
        AssetCatalogue catalogue(folder.path(), classes);
        EXPECT_EQ(catalogue.LoadPrefab("Prefabs/Car"), nullptr);
        ASSERT_EQ(catalogue.Problems().size(), 1u);
        EXPECT_EQ(catalogue.Problems()[0].ToString(), std::string("Prefabs/Car.json: ") + c.pointer + ": " + c.message);
    }

    // Overrides of a nested prefab and records are held to the same ranges; sensible values load.
    content.WriteAsset(
        "Prefabs/Body",
        PrefabFile(R"({"name": "Body", "components": [{"type": "Rigidbody", "fields": {"mass": 1300}}]})"));
    // The body is sound with a mass of 1300; only the override is wrong. The problem must
    // therefore be filed under Prefabs/Light at the override, not under Prefabs/Body.
    content.WriteAsset(
        "Prefabs/Light",
        PrefabFile(R"({"prefab": "Prefabs/Body", "overrides": [{"type": "Rigidbody", "fields": {"mass": -3}}]})"));
    // Exactly 0 is the edge of the Above(0) rule on weight.
    content.WriteAsset("Records/Feather",
                       R"({"kind": "record", "type": "CatalogueTestCrate", "fields": {"weight": 0}})");
    EXPECT_NE(assets.LoadPrefab("Prefabs/Body"), nullptr);
    EXPECT_EQ(assets.LoadPrefab("Prefabs/Light"), nullptr);
    EXPECT_EQ(assets.LoadRecord<Crate>("Records/Feather"), nullptr);
    ASSERT_EQ(ProblemsOf("Prefabs/Light.json").size(), 1u);
    EXPECT_EQ(ProblemsOf("Prefabs/Light.json")[0].jsonPath, "/root/overrides/0/fields/mass");
    ASSERT_EQ(ProblemsOf("Records/Feather.json").size(), 1u);
    EXPECT_EQ(ProblemsOf("Records/Feather.json")[0].message, "expected a number above 0, found number 0");
}

TEST_F(AssetCatalogueTest, EventCallsAreCheckedAgainstTheOperationsTheyReach) {
    // A call that names its class is refused when the argument cannot reach the operation, as a
    // field value of the wrong kind is; one that leaves the class to its target is only warned
    // about, since code may add components while playing.
    struct Case {
        // JSON of one call, placed as the only entry of the onSwitch list; that is why the
        // expected path ends in "/0".
        const char* call;
        bool loads;
        const char* problem; // "" when the call is fine
    };
    // The part every message shares. The text in each case goes straight on from it, beginning
    // with the rest of the path, such as "/arg".
    const std::string at = "Prefabs/Lamp.json: /root/components/0/fields/onSwitch/0";
    // A whole number written as 2.0 passes as an integer, 2.5 does not, and a call without an
    // argument is accepted. The same wrong argument "high" is fatal when the call names its class,
    // but only a warning when it does not.
    const Case cases[] = {
        {R"({"component": "CatalogueTestLamp", "op": "SetLevel", "arg": 3})", true, ""},
        {R"({"component": "CatalogueTestLamp", "op": "SetLevel"})", true, ""},
        {R"({"op": "SetLevel", "arg": 2.0})", true, ""},
        {R"({"op": "Toggle"})", true, ""},
        {R"({"component": "CatalogueTestLamp", "op": "SetLevel", "arg": "high"})", false,
         "/arg: operation \"SetLevel\" of class \"CatalogueTestLamp\" takes an integer, found string \"high\""},
        {R"({"component": "CatalogueTestLamp", "op": "SetLevel", "arg": 2.5})", false,
         "/arg: operation \"SetLevel\" of class \"CatalogueTestLamp\" takes an integer, found number 2.5"},
        {R"({"component": "CatalogueTestLamp", "op": "Toggle", "arg": true})", false,
         "/arg: operation \"Toggle\" of class \"CatalogueTestLamp\" takes no argument, found boolean true"},
        {R"({"op": "Toggel"})", true,
         "/op: no component of the root object has an operation \"Toggel\"; unless one is added while playing, the "
         "call does nothing"},
        {R"({"target": {"ref": "Bulb"}, "op": "Toggle"})", true,
         "/op: no component of the object at \"Bulb\" has an operation \"Toggle\"; unless one is added while playing, "
         "the call does nothing"},
        {R"({"target": {"ref": "Bulb"}, "component": "CatalogueTestLamp", "op": "Toggle"})", true,
         "/component: the object at \"Bulb\" has no \"CatalogueTestLamp\" component; unless one is added while "
         "playing, the call does nothing"},
        {R"({"op": "SetLevel", "arg": "high"})", true,
         "/arg: operation \"SetLevel\" of class \"CatalogueTestLamp\" takes an integer, found string \"high\"; the "
         "operation gets a default value instead"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        TempDir folder;
        // The root has the lamp component and its child Bulb has no components, so calls aimed at
        // Bulb find no operation to reach.
        folder.WriteAsset("Prefabs/Lamp", PrefabFile(R"({"name": "Lamp", "children": [{"name": "Bulb"}],
            "components": [{"type": "CatalogueTestLamp", "fields": {"onSwitch": [)" +
                                                     std::string(c.call) + "]}}]}"));
        AssetCatalogue catalogue(folder.path(), classes);
        ConsoleCapture lines;
        EXPECT_EQ(catalogue.LoadPrefab("Prefabs/Lamp") != nullptr, c.loads);
        if (!*c.problem) {
            // The message after << is only evaluated when the check fails, and then the list has
            // an entry 0 to print.
            EXPECT_TRUE(catalogue.Problems().empty()) << catalogue.Problems()[0].ToString();
            continue;
        }
        ASSERT_EQ(catalogue.Problems().size(), 1u);
        const std::string line = at + c.problem;
        EXPECT_EQ(catalogue.Problems()[0].ToString(), line);
        // A refused call is a fatal problem, and one that still loads is a warning, so the flag is
        // the opposite of `loads`.
        EXPECT_EQ(catalogue.Problems()[0].fatal, !c.loads);
        EXPECT_EQ(lines.Count(line), 1) << "one console line names the file, the path and the operation";
    }

    // An animation event reaches its object only when played: some class must have the operation
    // and take the argument.
    content.WriteAsset("Animations/Flicker", R"({"kind": "animation", "length": 1, "events": [
        {"time": 0, "function": "Toggel"}, {"time": 0.5, "function": "SetLevel", "arg": "high"},
        {"time": 1, "function": "SetLevel", "arg": 1}]})");
    // Two of the three events are wrong, yet the clip still loads, because both problems are
    // warnings.
    EXPECT_NE(assets.LoadAnimation("Animations/Flicker"), nullptr);
    // The cases above used catalogues of their own, so this one holds nothing but the two warnings
    // from the clip, in event order.
    ASSERT_EQ(assets.Problems().size(), 2u);
    EXPECT_EQ(assets.Problems()[0].ToString(), "Animations/Flicker.json: /events/0/function: no component class has an "
                                               "operation \"Toggel\"; the call does nothing");
    EXPECT_EQ(assets.Problems()[1].ToString(), "Animations/Flicker.json: /events/1/arg: operation \"SetLevel\" takes "
                                               "an integer (class \"CatalogueTestLamp\"), "
                                               "found string \"high\"; the operation gets a default value instead");
}

} // namespace
} // namespace vq
