#include "content/build_list.h"

#include "content/managment_panel_scene.h"
#include "content/region_panel_templates.h"
#include "content/score_templates.h"

BuildList GameBuildList() {
    // The splash, language and opening scenes join ahead of the map, and the
    // ocean missions ("Ocean 1", ...) after it, as they are built.
    return {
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
