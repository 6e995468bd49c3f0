/*
 * Keeps the one table of test scenes and looks them up by exact id; a new scene needs an entry
 * here.
 */
#include "testscenes/TestScenes.h"

#include "testscenes/PlaygroundScene.h"

namespace lanarcade {

const std::vector<TestScene>& TestScenes() {
    static const std::vector<TestScene> scenes = {
        {"playground", "falling bodies, a ragdoll and every figure clip", BuildPlaygroundScene},
    };
    return scenes;
}

// Null for an unknown id; otherwise a pointer into the static table, good until the program ends.
const TestScene* FindTestScene(const std::string& id) {
    for (const TestScene& s : TestScenes())
        if (s.id == id) return &s;
    return nullptr;
}

}  // namespace lanarcade
