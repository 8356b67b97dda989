/*
 * Holds two tables that pair a name with the function that builds it, one for scenes and one for
 * templates. Nothing is built here: both functions return a fresh list of names and function
 * pointers, and running a builder is left to the caller. Order matters in the scene table, where a
 * scene's place is its index, while templates are looked up by name.
 */
#include "content/build_list.h"

#include "content/managment_panel_scene.h"
#include "content/region_panel_templates.h"
#include "content/score_templates.h"
#include "content/sea/hud_content.h"
#include "content/sea/ocean_builder.h"
#include "content/sea/ordnance_templates.h"
#include "content/sea/sea_templates.h"
#include "content/sea/vessel_templates.h"
#include "content/sea/whale_templates.h"
#include "content/sea/whaler_templates.h"
#include "content/startup_scenes.h"

// Counting from 0, "ManagmentPanel" is 3 and "Ocean 1" is 4, so a scene inserted ahead of the
// oceans shifts each mission's index and needs the count changed with it.
BuildList GameBuildList() {
    // A launch starts at index 0. The four scenes ahead of the ocean missions
    // are counted by GlobalVals::totalNonOceanScenes; every scene after them is
    // a row of the ocean table.
    return {
        {"Splash", &BuildSplash},   {"LanguageSelection", &BuildLanguageSelection},
        {"Opening", &BuildOpening}, {"ManagmentPanel", &BuildManagmentPanel},
        {"Ocean 1", &BuildOcean1},  {"Ocean 2", &BuildOcean2},
        {"Ocean 3", &BuildOcean3},  {"Ocean 4", &BuildOcean4},
        {"Ocean 5", &BuildOcean5},
    };
}

std::vector<TemplateEntry> GameTemplates() {
    std::vector<TemplateEntry> templates = {
        {"ScoreTxt", &BuildScoreTxtTemplate},
        {"WhalingIndicator", &BuildWhalingIndicatorTemplate},
        {"ButtonTemplate", &BuildButtonTemplate},
        {"StatTemplate", &BuildStatTemplate},
        {"Gull", &BuildGullTemplate},
        {WhaleNames::Whale, &BuildWhaleTemplate},
        {OrdnanceNames::Tracer, &BuildTracerTemplate},
        {OrdnanceNames::Harpoon, &BuildHarpoonTemplate},
        {OrdnanceNames::Rocket, &BuildRocketTemplate},
        {OrdnanceNames::Missile, &BuildMissileTemplate},
        {OrdnanceNames::BulletHit, &BuildBulletHitTemplate},
        {OrdnanceNames::RocketHit, &BuildRocketHitTemplate},
        {OrdnanceNames::ShipExplosion, &BuildShipExplosionTemplate},
        {OrdnanceNames::TargetArea, &BuildTargetAreaTemplate},
        {VesselNames::PlayerShip, &BuildPlayerShipTemplate},
        {VesselNames::Destroyer, &BuildDestroyerTemplate},
        {VesselNames::Escort, &BuildEscortTemplate},
        {VesselNames::Helicopter, &BuildHelicopterTemplate},
        {WhalerNames::Whaler, &BuildWhalerTemplate},
    };
    // The HUD keeps its own list, copied on after the entries above, so a new HUD template is
    // added there and needs no row here.
    const std::vector<TemplateEntry> hud = HudTemplates();
    templates.insert(templates.end(), hud.begin(), hud.end());
    return templates;
}
