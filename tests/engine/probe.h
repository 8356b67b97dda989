#pragma once

#include "platform/component.h"

#include <string>
#include <vector>

// A component that writes down every hook the engine calls on it, as
// "<label>:<Hook>", into one shared journal.
class Probe : public Component {
public:
    static std::vector<std::string>& journal() {
        static std::vector<std::string> lines;
        return lines;
    }

    std::string label = "probe";
    int seenInAwake = -1;  // `setAfterCreation` as Awake saw it
    int seenInStart = -1;  // `setAfterCreation` as Start saw it
    int setAfterCreation = 0;

    void Awake() override {
        seenInAwake = setAfterCreation;
        Note("Awake");
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override {
        seenInStart = setAfterCreation;
        Note("Start");
    }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { journal().push_back(label + ":" + hook); }
};

// A component with no hooks of its own.
class Plain : public Component {};
