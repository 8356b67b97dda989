/*
 * Pairs names with builder functions in two lists, one of scenes and one of templates. Nothing is
 * built here: the entries hold only callables, to be run by whoever takes the lists. Both lists
 * begin with fixed entries and end with rows fetched from elsewhere, the ocean table for scenes
 * and the HUD's own list for templates.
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

BuildList GameBuildList() {
    // A launch starts at index 0. The four scenes ahead of the ocean missions
    // are counted by GlobalVals::totalNonOceanScenes; every scene after them is
    // an ocean file's row, in the order of their numbers, so another file is
    // another mission.
    BuildList build = {
        {"Splash", &BuildSplash},
        {"LanguageSelection", &BuildLanguageSelection},
        {"Opening", &BuildOpening},
        {"ManagmentPanel", &BuildManagmentPanel},
    };
    // The lambda captures its row by value, so a builder run long after this loop still has its
    // whole row; a reference would tie it to the table's storage. With four scenes ahead, the
    // third row lands at index 6.
    for (const OceanRow& row : OceanRows())
        build.push_back({row.scene, [row] { BuildOcean(row); }});
    return build;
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
    // Held in a local so that begin and end come from one and the same vector, as insert requires.
    const std::vector<TemplateEntry> hud = HudTemplates();
    templates.insert(templates.end(), hud.begin(), hud.end());
    return templates;
}
