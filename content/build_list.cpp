#include "content/build_list.h"

#include "content/managment_panel_scene.h"
#include "content/region_panel_templates.h"
#include "content/score_templates.h"
#include "content/startup_scenes.h"

BuildList GameBuildList() {
    // A launch starts at index 0. The four scenes ahead of the ocean missions
    // ("Ocean 1", ... after the map, as they are built) are counted by
    // GlobalVals::totalNonOceanScenes.
    return {
        {"Splash", &BuildSplash},
        {"LanguageSelection", &BuildLanguageSelection},
        {"Opening", &BuildOpening},
        {"ManagmentPanel", &BuildManagmentPanel},
    };
}

std::vector<TemplateEntry> GameTemplates() {
    return {
        {"ScoreTxt", &BuildScoreTxtTemplate},
        {"WhalingIndicator", &BuildWhalingIndicatorTemplate},
        {"ButtonTemplate", &BuildButtonTemplate},
        {"StatTemplate", &BuildStatTemplate},
    };
}
