/*
 * Drives the popup and the loading panel through a headless world and checks what a player would
 * notice: which panel takes touches, which handler the back key reaches, which texts show and when
 * animations end. A test builds its own scene, changes it through the panels' methods, feeds it
 * taps or key presses, and steps frames to let time pass. Taps and closes take effect at once,
 * while fades and delayed hides need frames. Input and log state are shared by the whole process,
 * so the fixture sets them around every test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../engine/ui/FakeTextureStore.h"
#include "core/LocalizationParsingManager.h"
#include "core/LocalizationTextSetting.h"
#include "engine/input/Input.h"
#include "engine/io/Log.h"
#include "engine/runtime/MainLoop.h"
#include "engine/runtime/NullBackend.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "shell/AndroidBackButtonManager.h"
#include "shell/ButtonActionController.h"
#include "shell/LoadingUIController.h"
#include "shell/PopupUIController.h"
#include "shell/SpriteChangeController.h"
#include "shell/SpriteRendererChangeController.h"
#include "shell/UiTheme.h"

namespace qs {
namespace {

using engine::PointerEvent;
using Lang = LocalizationParsingManager::LanguageType;

// Two small language tables, enough for the popup's keys.
class TableHost : public LocalizationHost {
public:
    int GetStoredInt(std::string_view, int fallback) override { return fallback; }
    void SetStoredInt(std::string_view, int) override {}
    void FlushStored() override {}
    // A name ending in "_ko" gets the Korean table and any other name the English one, so loading
    // never fails here.
    std::optional<std::string> LoadTextResource(std::string_view name) override {
        const bool korean = name.ends_with("_ko");
        // Builds one XML element named after its key, such as <T>Title</T>.
        auto entry = [](const char* k, const char* v) { return std::string("<") + k + ">" + v + "</" + k + ">"; };
        std::string entries =
            korean ? entry("Button_Ok", "확인") + entry("Button_No", "아니요") + entry("T", "제목") + entry("S", "본문")
                   : entry("Button_Ok", "OK") + entry("Button_No", "No") + entry("T", "Title") + entry("S", "Body");
        return "<?xml version=\"1.0\"?><L><Texts>" + entries + "</Texts></L>";
    }
    std::string DeviceLocaleText() override { return "en_US"; }
    std::string NetworkCountryCode() override { return ""; }
};

// A world with the UI system, the language manager, the popup, the loading panel and the
// back-key manager, run headless at 60 frames per second.
struct PanelScene {
    // Members are built from top to bottom and destroyed in reverse: language takes host, ui takes
    // textures, and the panels are built into world. Moving one above what it uses would hand it
    // an object that is not built yet.
    TableHost host;
    LocalizationParsingManager language{host};
    engine::World world;
    FakeTextureStore textures;
    engine::UiSystem ui{textures};
    engine::NullBackend backend{1.0 / 60.0};
    AndroidBackButtonManager& back = AndroidBackButtonManager::Instance(world);
    PopupUIController* popup = PopupUIController::Build(world);
    LoadingUIController* loading = LoadingUIController::Build(world);

    PanelScene() {
        // Set before the first frames so that layout starts from this size. WindowCentre relies on
        // the same height of 1080.
        ui.SetScreenSize({1920, 1080});
        Frame(2);
    }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // Starts the input frame before the world runs, the same order as in PressBack.
            engine::Input::BeginFrame();
            engine::RunFrame(world, backend);
            ui.Render();
        }
    }
    // The cast drops a fraction of a frame, and the extra frame makes sure that at least the asked
    // time passes: 0.5 s gives 30 + 1 = 31 frames.
    void Seconds(float s) { Frame(static_cast<int>(s * 60.0f) + 1); }
    void PressBack() {
        engine::Input::BeginFrame();
        // Pushed after BeginFrame so that the key press belongs to the frame run next. The release
        // after that frame makes the next call a new press instead of a key still held.
        engine::Input::PushKey(engine::Key::Escape, true);
        engine::RunFrame(world, backend);
        ui.Render();
        engine::Input::PushKey(engine::Key::Escape, false);
    }
    // The centre of an object's rectangle in window pixels.
    glm::vec2 WindowCentre(engine::GameObject& o) {
        auto* rt = o.GetComponent<engine::RectTransform>();
        const glm::vec4 r = rt->rect();
        const glm::vec2 c = rt->LocalToCanvas({r.x + r.z / 2, r.y + r.w / 2});
        // Canvas y grows upwards from the bottom and window y downwards from the top, hence the
        // flip: at scale 1, a canvas y of 100 becomes 980.
        return {c.x * ui.canvasScale(), 1080.0f - c.y * ui.canvasScale()};
    }
    // Sends the press and the release to the screen point, not to the button itself, so whatever
    // lies on top there receives them. No frame runs in between, and a click has done its work
    // when this returns.
    void Tap(engine::Button* button) {
        const glm::vec2 at = WindowCentre(button->gameObject());
        ui.HandlePointer({PointerEvent::Kind::Down, 0, at});
        ui.HandlePointer({PointerEvent::Kind::Up, 0, at});
    }
    static std::string TextOf(LocalizationTextSetting* s) {
        return s->gameObject().GetComponent<engine::Text>()->text();
    }
    static std::string LabelOf(engine::Button* b) {
        return b->gameObject().GetComponentInChildren<engine::Text>(true)->text();
    }
    static bool Shown(engine::Button* b) { return b->gameObject().activeSelf(); }
    glm::vec2 Position(engine::Button* b) {
        return b->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition;
    }
};

class PanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Input state is static and outlives a scene; without the reset, a key left down by one
        // test would reach the next.
        engine::Input::Reset();
        engine::Log::SetStderrEnabled(false);
    }
    void TearDown() override { engine::Log::SetStderrEnabled(true); }
};

// ---- back key ----

struct Recorder {
    std::vector<std::string> calls;
    // Target and operation identify the handler for removal; the name is what gets recorded. The
    // callback keeps a pointer to this recorder, which must therefore be alive whenever the back
    // key is pressed.
    VoidCallback Handler(const void* target, std::string_view op, std::string name) {
        return VoidCallback{target, op, [this, name] { calls.push_back(name); }};
    }
};

TEST_F(PanelTest, BackKeyStackEdgeCases) {
    PanelScene s;
    Recorder r;
    int a = 0, b = 0;

    s.PressBack();  // empty stack: nothing
    EXPECT_TRUE(s.back.Handlers().empty());

    s.back.SetBackButtonEvent(r.Handler(&a, "Lobby", "lobby"));
    for (int i = 0; i < 3; ++i) s.PressBack();  // the bottom handler answers and stays
    EXPECT_EQ(r.calls, (std::vector<std::string>{"lobby", "lobby", "lobby"}));
    EXPECT_EQ(s.back.Handlers().size(), 1u);

    r.calls.clear();
    s.back.SetBackButtonEvent(r.Handler(&b, "Close", "panel"));
    // The first press runs "panel" and takes it off the stack; the second reaches the lobby
    // handler, which stays because it is the bottom one.
    s.PressBack();
    s.PressBack();
    EXPECT_EQ(r.calls, (std::vector<std::string>{"panel", "lobby"}));
    EXPECT_EQ(s.back.Handlers().size(), 1u);

    // Removal: by target and operation, the first from the bottom, nothing when absent.
    s.back.SetBackButtonEvent(r.Handler(&b, "Close", "first"));
    s.back.SetBackButtonEvent(r.Handler(&b, "Other", "other"));
    s.back.SetBackButtonEvent(r.Handler(&b, "Close", "second"));
    s.back.RemoveBackButtonEvent(VoidCallback{&b, "Missing", {}});
    s.back.RemoveBackButtonEvent(VoidCallback{&a, "Close", {}});
    // The stack holds lobby, first, other and second. Neither removal matched: no handler has the
    // operation "Missing", and target a was registered with "Lobby", not "Close".
    EXPECT_EQ(s.back.Handlers().size(), 4u);
    // Matches by target and operation although its function is empty. Both "first" and "second"
    // fit, and the lower one goes, leaving lobby, other and second.
    s.back.RemoveBackButtonEvent(VoidCallback{&b, "Close", {}});
    ASSERT_EQ(s.back.Handlers().size(), 3u);
    r.calls.clear();
    s.PressBack();
    s.PressBack();
    // Presses work from the top down, so the remaining "Close" handler runs before "other".
    EXPECT_EQ(r.calls, (std::vector<std::string>{"second", "other"}));

    // Clearing takes the bottom handler as well, which a key press leaves in place.
    s.back.ClearBackButtonEvent();
    s.PressBack();
    EXPECT_TRUE(s.back.Handlers().empty());
}

TEST_F(PanelTest, PopupOpenedTwiceLeavesTheStackWithOneBackPress) {
    PanelScene s;
    int lobbyPresses = 0;
    s.back.SetBackButtonEvent(VoidCallback{&lobbyPresses, "Lobby", [&] { ++lobbyPresses; }});
    s.popup->SetOnUI("T", "S", "Button_Ok", nullptr);
    s.popup->SetOnUI("T", "S", "Button_Ok", nullptr);
    // The lobby handler plus one for each SetOnUI call, since opening an open popup stacks
    // another.
    EXPECT_EQ(s.back.Handlers().size(), 3u);
    s.PressBack();
    // One press removes both popup handlers. If one were left behind, the next press would be
    // spent on a popup that is already closed, and the lobby would not hear it.
    EXPECT_EQ(s.back.Handlers().size(), 1u);
    EXPECT_FALSE(s.popup->AcceptsInput());
    EXPECT_EQ(lobbyPresses, 0);
    s.PressBack();
    EXPECT_EQ(lobbyPresses, 1);
}

// ---- panel animation ----

TEST_F(PanelTest, CloseCallbackRunsOnceAtTheStartOfTheClosingAnimation) {
    PanelScene s;
    s.popup->SetOnUI("T", "S", "Button_Ok", nullptr);
    s.Seconds(0.5f);
    int closes = 0;
    bool visibleWhenCalled = false;
    // Records visibility inside the callback, because that is the one moment that shows whether it
    // runs before the panel is hidden.
    s.popup->SetOnCloseCallback([&] {
        ++closes;
        visibleWhenCalled = s.popup->IsVisible();
    });
    s.popup->CloseUI();
    // No frame has run since CloseUI, so the callback was called from within it.
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(visibleWhenCalled);
    EXPECT_FALSE(s.popup->AcceptsInput());  // no input while it fades
    s.Seconds(0.5f);
    EXPECT_FALSE(s.popup->IsVisible());
    s.popup->SetOnUI("T", "S", "Button_Ok", nullptr);
    s.popup->CloseUI();
    // The callback was used up by the first close; reopening and closing the panel does not run it
    // again.
    EXPECT_EQ(closes, 1);

    s.popup->SetOnUI("T", "S", "Button_Ok", nullptr);
    s.popup->SetOnCloseCallback([&] { ++closes; });
    // Skips the fade as well as the callback: with no frame in between, the canvas is hidden and
    // both alpha and scale already stand at zero.
    s.popup->ClosePanelImmediate();  // no callback
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(s.popup->IsVisible());
    EXPECT_FLOAT_EQ(s.popup->canvasGroup->alpha, 0.0f);
    EXPECT_EQ(s.popup->popupAnchor->localScale(), glm::vec3(0.0f));
}

TEST_F(PanelTest, PanelsAnimateInRealTimeWhileTheGameIsPaused) {
    PanelScene s;
    // Stops game time. Whatever still moves from here on must be following real time.
    s.world.time().timeScale = 0.0f;
    s.popup->SetOnUI("T", "S", "Button_Ok", nullptr);
    EXPECT_TRUE(s.popup->IsVisible());
    // Three frames are 0.05 s, early enough to catch the opening halfway: the scale has left zero
    // and alpha has not yet reached one.
    s.Frame(3);
    const float midScale = s.popup->popupAnchor->localScale().x;
    EXPECT_GT(midScale, 0.0f);
    EXPECT_LT(s.popup->canvasGroup->alpha, 1.0f);
    s.Seconds(0.3f);
    EXPECT_FLOAT_EQ(s.popup->popupAnchor->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(s.popup->canvasGroup->alpha, 1.0f);

    s.popup->CloseUI();
    s.Seconds(0.3f);
    EXPECT_FLOAT_EQ(s.popup->popupAnchor->localScale().x, 0.0f);
    EXPECT_FLOAT_EQ(s.popup->canvasGroup->alpha, 0.0f);
    EXPECT_FALSE(s.popup->IsVisible());

    // Without a scaling part the canvas goes off after 0.25 s of game time: never while paused.
    s.loading->SetOnUI();
    s.Seconds(0.2f);
    s.loading->CloseUI();
    EXPECT_FALSE(s.loading->AcceptsInput());
    // Half a second of frames adds no game time, so the fade, which follows real time, is finished
    // while the delayed hide has not come due.
    s.Seconds(0.5f);
    EXPECT_TRUE(s.loading->IsVisible());
    EXPECT_FLOAT_EQ(s.loading->canvasGroup->alpha, 0.0f);
    s.world.time().timeScale = 1.0f;
    // With game time running again, 0.3 s is enough to pass the delay of 0.25 s.
    s.Seconds(0.3f);
    EXPECT_FALSE(s.loading->IsVisible());
}

TEST_F(PanelTest, ReopeningBeforeADelayedHideKeepsThePanelShown) {
    PanelScene s;
    s.loading->SetOnUI();
    s.loading->CloseUI();
    // Well inside the 0.25 s delay, so the hide from the close above is still pending when the
    // panel opens again. The 0.5 s that follow run past the moment it was due, and it must not
    // take effect.
    s.Seconds(0.1f);
    s.loading->SetOnUI();
    s.Seconds(0.5f);
    EXPECT_TRUE(s.loading->IsVisible());
    EXPECT_TRUE(s.loading->AcceptsInput());
    EXPECT_FLOAT_EQ(s.loading->canvasGroup->alpha, 1.0f);
}

TEST_F(PanelTest, LoadingPanelCoversTheScreenAboveThePopupAndSwallowsTouches) {
    PanelScene s;
    int okPresses = 0;
    s.popup->SetOnUI("T", "S", "Button_Ok", [&] { ++okPresses; });
    s.loading->SetOnUI();
    s.Seconds(0.4f);
    // Two opposite corners, the centre and the popup's ok button: a cover that was too small or
    // lay beneath the popup would miss at least one of them.
    for (glm::vec2 at : {glm::vec2{2, 2}, glm::vec2{1917, 1077}, glm::vec2{960, 540},
                         s.WindowCentre(s.popup->okButton->gameObject())}) {
        engine::Graphic* hit = s.ui.Raycast(at);
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->gameObject().name(), "Cover") << at.x << "," << at.y;
    }
    // Aimed at the ok button, but the cover above it receives the touch, so the popup's action
    // must not run.
    s.Tap(s.popup->okButton);
    EXPECT_EQ(okPresses, 0);
    const std::size_t handlers = s.back.Handlers().size();
    s.PressBack();  // the back key goes to the popup beneath, never to the loading panel
    EXPECT_EQ(s.back.Handlers().size(), handlers - 1);
    EXPECT_TRUE(s.loading->IsVisible());

    s.loading->CloseUI();
    s.Frame();
    // One frame after closing, the corner is free again: neither the fading loading panel nor the
    // popup closed by the back key may still catch touches there.
    EXPECT_EQ(s.ui.Raycast({2, 2}), nullptr);
}

TEST_F(PanelTest, ModalSkeletonWaitsInactiveThenItsScrimTakesTheTouchesOutsideTheBody) {
    PanelScene s;
    // A control of the screen beneath, at a corner the modal body does not cover.
    engine::GameObject* below = UiTheme::PanelRoot(s.world, "Below", 10);
    // The modal body is 800 by 400 around the middle, so it reaches 400 to the left and 200 up; a
    // button at (-700, 380) lies clear of it and can be covered by the scrim alone.
    auto beneath = UiTheme::Button(s.world, below, "Beneath", UiTheme::ButtonKind::Primary, "", {-700.0f, 380.0f});
    int presses = 0;
    beneath.button->onClick.AddListener([&] { ++presses; });
    below->SetActive(true);

    const UiTheme::ModalParts modal = UiTheme::ModalPanel(s.world, "Sample", 50, {800.0f, 400.0f}, "T", "SampleAnchor");
    // Inactive until the caller has added its parts and its controller.
    EXPECT_FALSE(modal.root->activeSelf());
    EXPECT_EQ(&modal.body->transform().parent()->gameObject(), modal.anchor);
    EXPECT_EQ(modal.anchor->name(), "SampleAnchor");
    s.Frame();
    s.Tap(beneath.button);
    EXPECT_EQ(presses, 1) << "an inactive skeleton takes nothing";

    modal.root->SetActive(true);
    s.Frame();
    // "T" was passed as a text key, and the label shows its entry from the English table.
    EXPECT_EQ(modal.title->text(), "Title");
    engine::Graphic* hit = s.ui.Raycast(s.WindowCentre(*beneath.object));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->gameObject().name(), "Scrim");
    s.Tap(beneath.button);
    // Still the one press from before the modal was shown; the scrim kept this tap from the button
    // beneath.
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(s.ui.Raycast({960.0f, 600.0f})->gameObject().name(), "Body");
}

// ---- message popup ----

TEST_F(PanelTest, PopupButtonsCloseThenRunTheirActionOnce) {
    PanelScene s;
    std::vector<std::string> ran;
    // SetOnUI returns the popup so that further buttons can be chained. They must come after it,
    // because SetOnUI itself goes back to a single button, as the plain call further down shows.
    s.popup->SetOnUI("T", "S", "Button_Ok", [&] { ran.push_back("ok"); }).SetNegativeButton("Button_No", [&] {
        ran.push_back("no");
    });
    s.Seconds(0.4f);
    EXPECT_TRUE(PanelScene::Shown(s.popup->cancelButton));
    // The ok button has two places: okButtonPos when it shares the row with cancel, and
    // singleButtonPos when it stands alone.
    EXPECT_EQ(s.Position(s.popup->okButton), s.popup->okButtonPos);
    s.Tap(s.popup->cancelButton);
    // The action has run within the tap, and the popup has already given up input and its back
    // handler.
    EXPECT_EQ(ran, std::vector<std::string>{"no"});
    EXPECT_FALSE(s.popup->AcceptsInput());
    EXPECT_TRUE(s.back.Handlers().empty());

    // A plain SetOnUI puts ok back alone and forgets nothing it should not.
    s.popup->SetOnUI("T", "S", "Button_Ok", [&] { ran.push_back("ok"); });
    s.Seconds(0.4f);
    EXPECT_FALSE(PanelScene::Shown(s.popup->cancelButton));
    EXPECT_EQ(s.Position(s.popup->okButton), s.popup->singleButtonPos);
    s.Tap(s.popup->okButton);
    s.Tap(s.popup->okButton);  // already closed: no second run
    EXPECT_EQ(ran, (std::vector<std::string>{"no", "ok"}));

    // An action that opens the popup again finds it open with its new texts.
    s.popup->SetOnUI("T", "S", "Button_Ok", [&] { s.popup->SetOnUI("S", "T", "Button_No", nullptr); });
    s.Seconds(0.4f);
    s.Tap(s.popup->okButton);
    s.Seconds(0.4f);
    EXPECT_TRUE(s.popup->AcceptsInput());
    // The action swapped the two keys, so the title now shows the text of "S". One handler is
    // left: the old one went with the close and the new one came with the reopening.
    EXPECT_EQ(PanelScene::TextOf(s.popup->titleText), "Body");
    EXPECT_EQ(s.back.Handlers().size(), 1u);

    // No stored action: the button only closes; the back key closes without any action.
    s.popup->SetOnUI("T", "S", "Button_Ok", nullptr).SetThirdButton("Button_No", [&] { ran.push_back("third"); });
    // The third button also moves the popup's anchor by a fixed offset, in the same call and
    // before a frame has run.
    EXPECT_EQ(s.popup->uiAnchor->anchoredPosition, glm::vec2(0.0f, PopupUIController::ThreeButtonUIOffsetY));
    s.Seconds(0.4f);
    s.PressBack();
    EXPECT_EQ(ran, (std::vector<std::string>{"no", "ok"}));
    EXPECT_TRUE(s.back.Handlers().empty());
}

TEST_F(PanelTest, PopupTextsFollowTheLanguageExceptLiteralOnes) {
    PanelScene s;
    s.popup->SetOnUI("", "S", "Button_Ok", nullptr).SetNegativeButton("Button_No", nullptr).SetIsCloseButtuon(true);
    EXPECT_EQ(PanelScene::TextOf(s.popup->titleText), "");
    EXPECT_EQ(PanelScene::TextOf(s.popup->scriptText), "Body");
    EXPECT_EQ(PanelScene::LabelOf(s.popup->okButton), "OK");
    EXPECT_EQ(PanelScene::LabelOf(s.popup->cancelButton), "No");
    EXPECT_TRUE(PanelScene::Shown(s.popup->closeButton));

    // The popup stays open, and its labels change within this call, without a frame or another
    // SetOnUI.
    s.language.ChangeLanguage(Lang::Korean);
    EXPECT_EQ(PanelScene::TextOf(s.popup->scriptText), "본문");
    EXPECT_EQ(PanelScene::LabelOf(s.popup->okButton), "확인");
    EXPECT_EQ(PanelScene::TextOf(s.popup->titleText), "");

    // These setters take finished text instead of a key. The language is changed afterwards to
    // show that the label has let go of its earlier key; otherwise the next change would overwrite
    // "YES" with "OK".
    s.popup->SetScriptText("2026-12-22").SetPositiveButtonText("YES").SetNegativeButtonText("NO").SetTitleText("Hi");
    s.language.ChangeLanguage(Lang::English);
    EXPECT_EQ(PanelScene::TextOf(s.popup->scriptText), "2026-12-22");
    EXPECT_EQ(PanelScene::LabelOf(s.popup->okButton), "YES");
    EXPECT_EQ(PanelScene::LabelOf(s.popup->cancelButton), "NO");
    EXPECT_EQ(PanelScene::TextOf(s.popup->titleText), "Hi");

    // Replaces the ok and cancel pair with the ad and gem buttons; the earlier buttons have to be
    // hidden, not just covered.
    s.popup->SetModeAbilityResetButton(nullptr, nullptr);
    EXPECT_FALSE(PanelScene::Shown(s.popup->okButton));
    EXPECT_FALSE(PanelScene::Shown(s.popup->cancelButton));
    EXPECT_TRUE(PanelScene::Shown(s.popup->adButton));
    EXPECT_TRUE(PanelScene::Shown(s.popup->gemButton));
}

// ---- small components ----

// Drawn or headless (where the idle button and its animation sleep between presses), every
// press eases the button down and every release back, the second press as the first.
TEST_F(PanelTest, ButtonPressAnimationRunsInRealTime) {
    for (bool drawn : {true, false}) {
        SCOPED_TRACE(drawn ? "drawn" : "headless");
        PanelScene s;
        s.ui.SetBuildsDrawList(drawn);
        // With game time stopped, the button can reach its pressed scale in real time alone.
        s.world.time().timeScale = 0.0f;
        s.popup->SetOnUI("T", "S", "Button_Ok", nullptr);
        s.Seconds(0.4f);
        engine::Transform& t = s.popup->okButton->transform();
        // Taken once, while the button rests at full size, and used for both presses.
        const glm::vec2 at = s.WindowCentre(s.popup->okButton->gameObject());
        // The first press is let go beside the button (no click, the popup stays), the second on it.
        for (const glm::vec2 release : {glm::vec2(1.0f, 1.0f), at}) {
            s.ui.HandlePointer({PointerEvent::Kind::Down, 0, at});
            s.Seconds(0.2f);
            EXPECT_FLOAT_EQ(t.localScale().x, ButtonActionController::kPressedScale);
            s.ui.HandlePointer({PointerEvent::Kind::Up, 0, release});
            s.Seconds(0.2f);
            // The second release clicks and closes the popup, yet the button must still ease back
            // to full size while the panel fades.
            EXPECT_FLOAT_EQ(t.localScale().x, 1.0f);
        }
    }
}

TEST_F(PanelTest, SpriteSwitchersShowTheChosenSprite) {
    PanelScene s;
    engine::Sprite on{}, off{};
    on.nativeSize = {40, 20};
    off.nativeSize = {64, 64};
    engine::GameObject* o = UiTheme::Node(s.world, nullptr, "Switch", {0, 0}, {10, 10});
    auto* image = o->AddComponent<engine::Image>();
    auto* change = o->AddComponent<SpriteChangeController>();
    change->_sprite = {&on, &off};
    // The flag decides whether the object takes the sprite's native size: with false it keeps 10 x
    // 10, with true below it becomes 40 x 20.
    change->SetSprite(1, false);
    EXPECT_EQ(image->sprite, &off);
    EXPECT_EQ(o->GetComponent<engine::RectTransform>()->sizeDelta, glm::vec2(10, 10));
    change->SetSprite(0, true);
    EXPECT_EQ(image->sprite, &on);
    EXPECT_EQ(o->GetComponent<engine::RectTransform>()->sizeDelta, glm::vec2(40, 20));
    // Two sprites mean indices 0 and 1; index 2 must neither read past the list nor change the
    // current choice.
    change->SetSprite(2, true);  // no such sprite: unchanged
    EXPECT_EQ(change->CurrentIndex(), 0);

    const engine::Sprite* shown = nullptr;
    auto* scene = s.world.CreateObject("Marker")->AddComponent<SpriteRendererChangeController>();
    scene->_sprite = {&on, &off};
    // This controller hands the chosen sprite to a function instead of an image, so the test
    // records what it is given. It is set before the first SetSprite so that the choice is seen.
    scene->apply = [&](const engine::Sprite* sprite) { shown = sprite; };
    scene->SetSprite(1);
    EXPECT_EQ(shown, &off);
    // An index below zero is ignored in the same way, and the sprite chosen last stays current.
    scene->SetSprite(-1);
    EXPECT_EQ(scene->CurrentSprite(), &off);
}

}  // namespace
}  // namespace qs
