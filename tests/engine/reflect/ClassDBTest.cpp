// The class registry as content meets it: a value that does not convert to a field or an
// operation argument is said on the console and changes nothing, and a class name taken by
// another class is refused out loud.

#include "engine/platform/Console.h"
#include "engine/reflect/ClassDB.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vq {
namespace {

using ::testing::IsEmpty;

// Drives a class registry through one small component and checks both the resulting state and the
// exact console text. The fixture registers Gauge and adds one to a game object, and the tests
// then write to its fields, call its operations or register further classes in the same registry.
// The two table-driven tests share that one gauge across their rows, so they reset it and start a
// new console capture before each row. OtherGauge and Tuning exist only to compete for a name that
// is already taken.
class Gauge : public Component {
public:
    int count = 7;
    glm::vec3 offset{1, 2, 3};
    std::vector<float> marks;
    std::string place;
    // Not bound, so content cannot set it; it shows that an operation really ran, even when its
    // arguments fell back to defaults.
    int calls = 0;

    void SetCount(int value) {
        count = value;
        ++calls;
    }
    void Place(std::string where, int at) {
        place = where;
        count = at;
        ++calls;
    }

    static void Bind(Binder<Gauge>& b) {
        b.Field("count", &Gauge::count);
        b.Field("offset", &Gauge::offset);
        b.Field("marks", &Gauge::marks);
        b.Op("SetCount", &Gauge::SetCount);
        b.Op("Place", &Gauge::Place);
    }
};

class OtherGauge : public Component {
public:
    static void Bind(Binder<OtherGauge>&) {}
};

struct Tuning {
    float grip = 1;
    static void Bind(Binder<Tuning>& b) { b.Field("grip", &Tuning::grip); }
};

// vecSize has to agree with the number of components filled in; 3 matches what the offset field
// expects.
Value Vec3(float x, float y, float z) {
    Value v;
    v.kind = Value::Kind::Vector;
    v.vecSize = 3;
    v.vec[0] = x, v.vec[1] = y, v.vec[2] = z;
    return v;
}

class ClassDBTest : public ::testing::Test {
protected:
    ClassDBTest() {
        // Must come before the Find below, whose result is dereferenced unchecked. The static_cast
        // holds because this name was registered for Gauge.
        db.RegisterComponent<Gauge>("Gauge");
        gauge = static_cast<Gauge*>(world.CreateGameObject("G")->AddComponent(*db.Find("Gauge")));
        gauge->marks = {9, 9};
    }

    ClassDB db;
    // Declared after db, so it is destroyed first, while the registry still exists.
    World world;
    Gauge* gauge = nullptr;
};

TEST_F(ClassDBTest, AFieldValueThatDoesNotConvertIsSaidAndLeavesTheField) {
    struct Case {
        const char* field;
        Value value;
        const char* line; // empty: the value fits and nothing is said
        int count;
        glm::vec3 offset;
        std::vector<float> marks;
    };
    // The kinds of field fail differently. A count given 2.5 is not truncated but stays 7, and
    // None leaves it at 7 without a word. A list is converted element by element: [1, "x", 3] over
    // {9, 9} grows to three, and index 1 keeps its old 9, giving {1, 9, 3}. A value that is no
    // list at all empties marks instead of keeping it.
    const Case cases[] = {
        {"count", Value::Int(3), "", 3, {1, 2, 3}, {9, 9}},
        {"count", Value::None(), "", 7, {1, 2, 3}, {9, 9}},
        {"count",
         Value::String("many"),
         "Gauge.count: expected an integer, got the string \"many\"; the field keeps its value",
         7,
         {1, 2, 3},
         {9, 9}},
        {"count",
         Value::Float(2.5),
         "Gauge.count: expected an integer, got the number 2.5; the field keeps its value",
         7,
         {1, 2, 3},
         {9, 9}},
        {"offset", Vec3(4, 5, 6), "", 7, {4, 5, 6}, {9, 9}},
        {"offset",
         Value::Int(4),
         "Gauge.offset: expected 3 numbers, got the integer 4; the field keeps its value",
         7,
         {1, 2, 3},
         {9, 9}},
        {"marks",
         Value::Array({Value::Float(1), Value::String("x"), Value::Int(3)}),
         "Gauge.marks[1]: expected a number, got the string \"x\"; the element is left as it was",
         7,
         {1, 2, 3},
         {1, 9, 3}},
        {"marks",
         Value::Bool(true),
         "Gauge.marks: expected a list, got true; the list is left empty",
         7,
         {1, 2, 3},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.line);
        // An earlier row may have changed any of these, and the kept 9 in the marks row depends on
        // the old contents being back.
        gauge->count = 7;
        gauge->offset = {1, 2, 3};
        gauge->marks = {9, 9};
        ConsoleCapture console;
        // True even for a value that does not convert, so the result alone cannot tell a caller
        // that the field was left unchanged.
        EXPECT_TRUE(ClassDB::SetField(*gauge, c.field, c.value));
        EXPECT_EQ(gauge->count, c.count);
        EXPECT_EQ(gauge->offset, c.offset);
        EXPECT_EQ(gauge->marks, c.marks);
        if (*c.line) {
            EXPECT_EQ(console.Count(c.line), 1);
            EXPECT_EQ(console.Lines().size(), 1u);
        } else {
            EXPECT_THAT(console.Lines(), IsEmpty());
        }
    }
}

TEST_F(ClassDBTest, AnArgumentThatDoesNotConvertIsSaidAndTheCallGoesAheadWithTheDefault) {
    struct Case {
        const char* op;
        Value argument;
        const char* line; // empty: the argument fits and nothing is said
        int count;
        const char* place;
    };
    // An argument that does not convert becomes 0 or an empty string, not the gauge's current
    // value. Arguments fall back one at a time: ["pit", "two"] still passes "pit" and only the
    // number becomes 0, while a bare 3 is no argument list, so both take defaults. Messages count
    // arguments from 1, unlike list elements, which count from 0.
    const Case cases[] = {
        {"SetCount", Value::Int(4), "", 4, ""},
        {"SetCount", Value::String("x"),
         "Gauge.SetCount argument: expected an integer, got the string \"x\"; the call goes ahead with the default", 0,
         ""},
        {"Place", Value::Array({Value::String("pit"), Value::Int(2)}), "", 2, "pit"},
        {"Place", Value::Array({Value::String("pit"), Value::String("two")}),
         "Gauge.Place argument 2: expected an integer, got the string \"two\"; the call goes ahead with the default", 0,
         "pit"},
        {"Place", Value::Int(3),
         "Gauge.Place: expected 2 arguments, got the integer 3; the call goes ahead with the defaults", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " " + c.line);
        // Starting from 7 tells a default of 0 apart from a call that never happened.
        gauge->count = 7;
        gauge->place.clear();
        gauge->calls = 0;
        ConsoleCapture console;
        EXPECT_TRUE(gauge->CallOperation(c.op, c.argument));
        EXPECT_EQ(gauge->calls, 1);
        EXPECT_EQ(gauge->count, c.count);
        EXPECT_EQ(gauge->place, c.place);
        if (*c.line) {
            EXPECT_EQ(console.Count(c.line), 1);
            EXPECT_EQ(console.Lines().size(), 1u);
        } else {
            EXPECT_THAT(console.Lines(), IsEmpty());
        }
    }
}

TEST_F(ClassDBTest, ANameTakenByAnotherClassIsRefusedOutLoudAndTheSameClassAgainQuietly) {
    ConsoleCapture console;
    db.RegisterComponent<Gauge>("Gauge"); // each world of a run registers its folders again
    EXPECT_THAT(console.Lines(), IsEmpty());

    db.RegisterComponent<OtherGauge>("Gauge");
    // Records and components share one set of names, so this is refused with the same line as the
    // component above, which makes the count 2.
    db.RegisterRecord<Tuning>("Gauge");
    const std::string line =
        "class name \"Gauge\" is registered twice, for two different classes; the second is ignored";
    EXPECT_EQ(console.Count(line), 2);
    EXPECT_EQ(console.Lines().size(), 2u);
    // The first registration stays in place, and the refused classes cannot be found by type
    // either.
    EXPECT_EQ(db.Find("Gauge")->type, std::type_index(typeid(Gauge)));
    EXPECT_EQ(db.Find<OtherGauge>(), nullptr);
    EXPECT_EQ(db.Find<Tuning>(), nullptr);
}

} // namespace
} // namespace vq
