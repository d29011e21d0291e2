// The context menu's labels in the host's language: this process's host speaks French, set
// before the area plug-in (and with it the component's localization) is made.
#include "tests/view/view_harness.h"

#include "view/context_menu.h"

using namespace view_test;

namespace {

// Before the harness makes the plug-in: the language the host gives its components.
const bool sFrench = [] {
  zorv::VComponentManager::SetLocalizationLanguage(zorv::kLANGUAGE_FRENCH);
  return true;
}();

std::vector<std::string> Labels(const nlohmann::json& model) {
  std::vector<std::string> out;
  for (const nlohmann::json& item : model)
    out.push_back(item.value("type", "") == "separator" ? "-" : item.value("label", ""));
  return out;
}

}  // namespace

// All twelve keys, through the two menus that hold them.
TEST(ContextMenuFrench, LabelsComeFromTheHostsLanguage) {
  ASSERT_TRUE(sFrench);
  ASSERT_NE(Runtime::Plugin()->GetLocalizationManager(), nullptr);
  EXPECT_EQ(Runtime::Plugin()->GetLocalizationManager()->GetLanguage(), zorv::kLANGUAGE_FRENCH);
  Runtime::Sim().SetPage("http://menu.test/", {{"title", "Menu"}, {"html", "<input>"}});
  HostWindow host;
  TestView v(host);
  const int id = v.WaitForBrowser();
  ASSERT_GT(id, 0);
  v.Impl()->LoadURL(zorv::VURL(zorv::VString("http://menu.test/"), true));
  ASSERT_TRUE(v.WaitForURL("http://menu.test/"));
  v.View()->SetInspectorEnabled(true);

  struct Case {
    int type;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {CM_TYPEFLAG_EDITABLE,
       {"Annuler", "Rétablir", "-", "Couper", "Copier", "Coller", "Supprimer", "-",
        "Tout sélectionner", "-", "Inspecter l'élément"}},
      {CM_TYPEFLAG_PAGE, {"Précédent", "Suivant", "Actualiser", "-", "Imprimer...", "-", "Inspecter l'élément"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const size_t before = Runtime::Sim().Browser(id)["menus"].size();
    Runtime::Sim().Cmd("contextMenu", {{"id", id}, {"type", c.type}});
    ASSERT_TRUE(PumpUntil([&] { return Runtime::Sim().Browser(id)["menus"].size() > before; }));
    EXPECT_EQ(Labels(Runtime::Sim().Browser(id)["menus"].back()["model"]), c.labels);
    Runtime::Sim().Cmd("dismissMenu", {{"id", id}});
  }
  v.Dispose();
  EXPECT_TRUE(WaitForAllClosed());
}
