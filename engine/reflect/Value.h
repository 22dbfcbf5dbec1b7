#pragma once
// A content value: what a content file gives for a field or an event argument, after parsing.

#include "engine/scene/Object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vq {

struct Value {
    enum class Kind { None, Bool, Int, Float, String, Vector, Ref, Asset, Array, Object };
    Kind kind = Kind::None;
    bool b = false;
    int64_t i = 0;
    double f = 0;
    std::string s; // String text, Ref path, Asset path
    float vec[4] = {0, 0, 0, 1};
    int vecSize = 0;
    std::vector<Value> items; // Array elements; Object members as (String name, value) pairs
    ObjectId resolved{};      // Ref: the object found at instantiation (or passed at a call)

    static Value None() { return {}; }
    static Value Bool(bool v) {
        Value x;
        x.kind = Kind::Bool;
        x.b = v;
        return x;
    }
    static Value Int(int64_t v) {
        Value x;
        x.kind = Kind::Int;
        x.i = v;
        return x;
    }
    static Value Float(double v) {
        Value x;
        x.kind = Kind::Float;
        x.f = v;
        return x;
    }
    static Value String(std::string v) {
        Value x;
        x.kind = Kind::String;
        x.s = std::move(v);
        return x;
    }
    static Value ObjectRef(ObjectId id) {
        Value x;
        x.kind = Kind::Ref;
        x.resolved = id;
        return x;
    }
    static Value Array(std::vector<Value> values) {
        Value x;
        x.kind = Kind::Array;
        x.items = std::move(values);
        return x;
    }
};

} // namespace vq
