#include "mission/mission_area.h"

// The rules of leaving the area come with the mission manager; until then the
// area only keeps its counter full.
void MissionArea::Awake() { SceneInstance::Awake(); }
void MissionArea::Start() { timeCntr = timeAllowedOutSide; }
void MissionArea::Update() {}
void MissionArea::OnTriggerEnter(const TriggerContact& /*contact*/) {}
void MissionArea::OnTriggerExit(const TriggerContact& /*contact*/) {}
