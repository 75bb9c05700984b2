#include "support/dialog_test.h"

#include "engine/content/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"

namespace tests {

void DialogTest::InstallApplication(const std::string& extraConfig) {
  sample::WriteFiles(Path("app"), sample::ApplicationFiles(Server().Url(), key, extraConfig));
  Resources::AddFolder(Path("app/resources"));
  Application::Current().codeSigningKey = key.PublicPem();
}

std::string DialogTest::Tip() {
  const SceneObject* text = SceneObject::Find("tip/card/text");
  return text && text->IsVisible() ? text->GetComponent<Label>()->text : "";
}

std::string DialogTest::AwaitTip(double secondsPerFrame) {
  RunUntil([] { return !Tip().empty(); }, secondsPerFrame);
  return Tip();
}

void DialogTest::Tap(const std::string& button) {
  ASSERT_NE(Tip(), "");
  SceneObject::Find(button)->GetComponent<Button>()->Tap();
}

void DialogTest::AnswerWhiteList(bool isWhite) {
  SceneObject::SendMessage("SDKManager", "OnReqGameConfig", fmt::format(R"({{"white": {}}})", isWhite));
  Step();
}

}  // namespace tests
