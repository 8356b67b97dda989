#include "content/managment_panel_scene.h"

#include "management/company.h"
#include "management/mngmnt_game_handler.h"
#include "management/zov.h"
#include "platform/scene.h"
#include "progress/values_initializer.h"

namespace {

// Enough for an ambassador or two and a first operation, not for everything at once.
constexpr int kOvelaStartingBalance = 2000;
// The rival is rich: it can open branches and claim spots from the first minutes.
constexpr int kZovStartingBalance = 20000;
// One hunted whale is worth a visible step in the rival's stock.
constexpr int kProductsPerWhale = 10;

}  // namespace

void BuildManagmentPanel() {
    // First, so the store is seeded before anything else starts.
    GameObject::Create("ValuesInitializer").AddComponent<ValuesInitializer>();

    GameObject& ovelaObject = GameObject::Create("Ovela");
    auto& ovela = ovelaObject.AddComponent<Company>();
    ovela.companyName = "Ovela";
    ovela.startingBankBal = kOvelaStartingBalance;

    GameObject& zovObject = GameObject::Create("ZOV");
    auto& zov = zovObject.AddComponent<ZOV>();
    zov.companyName = "ZOV";
    zov.startingBankBal = kZovStartingBalance;
    zov.ProductsPerWhale = kProductsPerWhale;

    auto& handler = GameObject::Create("MngmntGameHandler").AddComponent<MngmntGameHandler>();
    handler.Ovela = ovela;
    handler.zov = zov;
}
