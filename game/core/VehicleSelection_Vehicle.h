#pragma once
// The garage record of one vehicle; record i describes vehicle model i.

#include "engine/reflect/ClassDB.h"

#include <string>

namespace vq {

class VehicleSelection_Vehicle {
public:
    std::string name;
    int cost = 100;  // coins
    float speed = 1; // ratings 0..1
    float accel = 1;
    float brake = 1;
    std::string discription; // the field is spelled so in content
    std::string power;

    static void Bind(Binder<VehicleSelection_Vehicle>& b) {
        b.Field("name", &VehicleSelection_Vehicle::name);
        b.Field("cost", &VehicleSelection_Vehicle::cost);
        b.Field("speed", &VehicleSelection_Vehicle::speed);
        b.Field("accel", &VehicleSelection_Vehicle::accel);
        b.Field("brake", &VehicleSelection_Vehicle::brake);
        b.Field("discription", &VehicleSelection_Vehicle::discription);
        b.Field("power", &VehicleSelection_Vehicle::power);
    }
};

} // namespace vq
