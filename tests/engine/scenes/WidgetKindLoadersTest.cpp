/*
 * Feeds small scene descriptions, held as JSON text in the tests, through the scene reader and
 * checks the widget nodes that come out: their look, sizes, handlers and log lines. The fixture
 * registers fake scene classes, lays down image, frame sheet and font assets, and loads the sheet
 * into the shared frame cache; read() then turns a description into a dialog on the stage. Tests
 * look nodes up in the dialog's members map, under the name in the entry's "member" block. One
 * journal, shared by the owner and the fake classes, records handler calls, so the click tests
 * clear it before they send touches.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineLog.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/NinePatch.h"
#include "engine/nodes/Sprite.h"
#include "engine/scenes/LoaderRegistry.h"
#include "engine/scenes/SceneReader.h"
#include "engine/scenes/TimelineManager.h"
#include "engine/text/BitmapFontLabel.h"
#include "engine/text/CharMapLabel.h"
#include "engine/text/SystemFontLabel.h"
#include "engine/textures/FrameCache.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ImageMenuItem.h"
#include "engine/widgets/Menu.h"
#include "support/Engine/EngineLogCapture.h"
#include "support/Engine/ImageFiles.h"
#include "support/Engine/SceneFakes.h"
#include "support/Engine/StageFixture.h"

namespace {

using engine::Button;
using engine::SystemFontLabel;
using testing_support::CallJournal;
using testing_support::FakeDialog;
using testing_support::FakeSceneOwner;

// A dialog whose only child is the entry.
std::string DialogWith(const std::string& child) {
    // The text is spliced between the brackets as it stands, so a test can pass several entries
    // separated by commas and they become children in that order. A single entry is therefore
    // root.children[0] in error messages.
    return R"({"format": "scene/1", "root": {"class": "FakeDialog", "kind": "layer",
               "children": [)" +
           child + "]}}";
}

class WidgetKindLoadersTest : public testing_support::StageFixture {
protected:
    // The base fixture comes first because the steps after it use what it sets up. The sheet's two
    // files must exist before addFrames reads them, and the journal already exists here because
    // its member initializer ran at construction.
    void SetUp() override {
        StageFixture::SetUp();
        testing_support::RegisterFakeSceneClasses(m_journal);
        m_owner = engine::Rc<FakeSceneOwner>(FakeSceneOwner::create(m_journal));
        // The picture sizes differ so that a node's content size tells which picture it took:
        // photo.png is 40 x 24, button.png 60 x 30, and the star.png frame below 20 x 10.
        asset("sheet.png", testing_support::PngHeader({.width = 100, .height = 50}));
        // star.png exists only as a frame cut from the sheet, with x 10, y 0, width 20 and height
        // 10. No file of that name is laid down, so a node showing it must have gone through the
        // frame cache.
        asset("sheet.plist", R"({"frames": {"star.png": {"rect": [10, 0, 20, 10]}}})");
        asset("button.png", testing_support::PngHeader({.width = 60, .height = 30}));
        asset("fonts/score.png", testing_support::PngHeader({.width = 64, .height = 64}));
        asset("fonts/score.json",
              R"({"texture": "fonts/score.png", "lineHeight": 30, "advance": 10})");
        asset("photo.png", testing_support::PngHeader({.width = 40, .height = 24}));
        // Later tests name star.png without loading the sheet themselves, so a failure here ends
        // the setup at once.
        ASSERT_TRUE(engine::FrameCache::shared().addFrames("sheet.plist", "sheet.png"));
    }
    void TearDown() override {
        // The owner is let go before the base fixture takes its stage down, the reverse of the
        // order in SetUp.
        m_owner.reset();
        StageFixture::TearDown();
    }

    // The dialog read from the bytes, on the scene; null when the read failed.
    FakeDialog* read(const std::string& bytes) {
        // The file name is the same for each call, which is why the failure tests can expect
        // "Case.ccbi" in their messages.
        asset("Case.ccbi", bytes);
        engine::SceneReader reader;
        // A dynamic_cast of null gives null, so a failed read and a root of some other class look
        // alike to the caller.
        auto* dialog =
            dynamic_cast<FakeDialog*>(reader.readFile("Case.ccbi", m_owner.get(), {320, 480}));
        if (dialog) {
            // The touch tests go through the shared dispatcher and the track test through
            // frames(), so the dialog has to be on the stage before it is handed back. The caller
            // gets a plain pointer and has nothing to release.
            scene()->addChild(dialog);
        }
        return dialog;
    }

    // Keeps error lines only. A test that expects a warning, or a line whose level it leaves open,
    // has to search m_log.lines() instead.
    std::vector<testing_support::LogLine> errors() const {
        return m_log.linesAt(engine::kLogError);
    }

    testing_support::EngineLogCapture m_log;
    // Handed both to the fake classes and to the owner in SetUp, so calls on either target land in
    // one list and their order can be compared.
    std::shared_ptr<CallJournal> m_journal = testing_support::NewCallJournal();
    engine::Rc<FakeSceneOwner> m_owner;
};

TEST_F(WidgetKindLoadersTest, TheEngineRegistersEachWidgetClassUnderItsKind) {
    const struct {
        const char* className;
        const char* kind;
    } cases[] = {{"Sprite", "sprite"},
                 {"NinePatch", "ninePatch"},
                 {"SystemFontLabel", "systemFontLabel"},
                 {"BitmapFontLabel", "bitmapFontLabel"},
                 {"CharMapLabel", "charMapLabel"},
                 {"Menu", "menu"},
                 {"ImageMenuItem", "imageMenuItem"},
                 {"Button", "button"}};
    for (const auto& c : cases) {
        engine::Loader* loader = engine::LoaderRegistry::shared().find(c.className);
        // Stops the test on a class without a loader, since the next two checks call through the
        // pointer.
        ASSERT_NE(loader, nullptr) << c.className;
        EXPECT_EQ(loader->kind(), c.kind);
        EXPECT_EQ(loader->createNode()->className(), c.className);
    }
}

TEST_F(WidgetKindLoadersTest, SpritesShowAFrameElseAnImageWithTheirLook) {
    FakeDialog* dialog = read(DialogWith(R"(
        {"class": "Sprite", "kind": "sprite", "member": {"name": "m_pStar", "target": "root"},
         "props": {"frame": "star.png", "color": [10, 20, 30], "opacity": 128,
                   "flip": [true, false], "blend": [770, 771], "position": [5, 6]}},
        {"class": "Sprite", "kind": "sprite", "member": {"name": "m_pPhoto", "target": "root"},
         "props": {"frame": "photo.png"}})"));
    ASSERT_NE(dialog, nullptr);
    auto* star = dynamic_cast<engine::Sprite*>(dialog->members.at("m_pStar"));
    auto* photo = dynamic_cast<engine::Sprite*>(dialog->members.at("m_pPhoto"));
    ASSERT_NE(star, nullptr);
    ASSERT_NE(photo, nullptr);
    // The size is that of the frame's rectangle, 20 x 10, and not of the whole 100 x 50 sheet.
    EXPECT_EQ(star->contentSize(), (engine::Size{20, 10}));
    EXPECT_EQ(star->color(), (engine::Color3B{10, 20, 30}));
    EXPECT_EQ(star->opacity(), 128);
    // The two flip flags are x, then y; giving them different values catches a swap.
    EXPECT_TRUE(star->isFlipX());
    EXPECT_FALSE(star->isFlipY());
    EXPECT_EQ(star->blend().source, 770u);
    EXPECT_EQ(star->blend().destination, 771u);
    EXPECT_EQ(star->position(), (engine::Point{5, 6}));
    // No frame is called photo.png, so the sprite falls back to the image file and takes its full
    // 40 x 24.
    EXPECT_EQ(photo->contentSize(), (engine::Size{40, 24}));
}

TEST_F(WidgetKindLoadersTest, NinePatchesTakeTheirPictureInsetsAndPreferredSize) {
    FakeDialog* dialog = read(DialogWith(R"(
        {"class": "NinePatch", "kind": "ninePatch", "member": {"name": "m_pPanel", "target": "root"},
         "props": {"frame": "button.png", "insets": [10, 5, 10, 5], "preferredSize": [200, 80],
                   "color": [9, 8, 7], "opacity": 99}},
        {"class": "NinePatch", "kind": "ninePatch", "member": {"name": "m_pTight", "target": "root"},
         "props": {"frame": "star.png", "insets": [15, 0, 15, 0]}},
        {"class": "NinePatch", "kind": "ninePatch", "props": {"insets": [1, 1, 1, 1]}})"));
    ASSERT_NE(dialog, nullptr);
    auto* panel = dynamic_cast<engine::NinePatch*>(dialog->members.at("m_pPanel"));
    auto* tight = dynamic_cast<engine::NinePatch*>(dialog->members.at("m_pTight"));
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(tight, nullptr);
    // The original size stays that of the picture, 60 x 30, while the content size below follows
    // the preferred size of 200 x 80.
    EXPECT_EQ(panel->originalSize(), (engine::Size{60, 30}));
    EXPECT_EQ(panel->insets().left, 10);
    EXPECT_EQ(panel->insets().top, 5);
    EXPECT_EQ(panel->contentSize(), (engine::Size{200, 80}));
    EXPECT_EQ(panel->color(), (engine::Color3B{9, 8, 7}));
    EXPECT_EQ(panel->opacity(), 99);
    // Insets wider than the 20 x 10 frame are refused by the patch, the read goes on.
    EXPECT_EQ(tight->insets().left, 0);
    // Left and right insets of 15 add up to 30, more than the frame's width of 20. The patch keeps
    // zero insets and, having no preferred size, the frame's own size.
    EXPECT_EQ(tight->contentSize(), (engine::Size{20, 10}));
    // So are any on a patch without a picture, which draws nothing.
    EXPECT_EQ(errors().size(), 2u);
    // Runs a frame with all three patches on the stage, so the one without a picture has to get
    // through drawing too.
    frames(1);
}

TEST_F(WidgetKindLoadersTest, SystemFontLabelsTakeTheirTextFontAndLayout) {
    FakeDialog* dialog = read(DialogWith(R"(
        {"class": "SystemFontLabel", "kind": "systemFontLabel",
         "member": {"name": "m_pTitle", "target": "root"},
         "props": {"text": "Level 12", "font": "Helvetica", "fontSize": 20,
                   "dimensions": [200, 40], "hAlign": "left", "vAlign": "bottom",
                   "color": [1, 2, 3], "opacity": 200}},
        {"class": "SystemFontLabel", "kind": "systemFontLabel",
         "member": {"name": "m_pPlain", "target": "root"}})"));
    ASSERT_NE(dialog, nullptr);
    auto* title = dynamic_cast<SystemFontLabel*>(dialog->members.at("m_pTitle"));
    auto* plain = dynamic_cast<SystemFontLabel*>(dialog->members.at("m_pPlain"));
    ASSERT_NE(title, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(title->string(), "Level 12");
    EXPECT_EQ(title->font(), "Helvetica");
    EXPECT_FLOAT_EQ(title->fontSize(), 20);
    // The label measures as the dimensions it was given, whatever the width of its text.
    EXPECT_EQ(title->contentSize(), (engine::Size{200, 40}));
    EXPECT_EQ(title->hAlign(), SystemFontLabel::HAlign::Left);
    EXPECT_EQ(title->vAlign(), SystemFontLabel::VAlign::Bottom);
    EXPECT_EQ(title->color(), (engine::Color3B{1, 2, 3}));
    EXPECT_EQ(title->opacity(), 200);
    // This entry has no "props" at all, so what it shows are the label's own defaults: no text,
    // the default font and size 12.
    EXPECT_EQ(plain->string(), "");
    EXPECT_EQ(plain->font(), SystemFontLabel::kDefaultFont);
    EXPECT_FLOAT_EQ(plain->fontSize(), 12);
}

TEST_F(WidgetKindLoadersTest, BitmapFontLabelsMeasureTheirTextInTheirFont) {
    FakeDialog* dialog = read(DialogWith(R"(
        {"class": "BitmapFontLabel", "kind": "bitmapFontLabel",
         "member": {"name": "m_pScore", "target": "root"},
         "props": {"text": "1200", "fontFile": "fonts/score.json", "color": [4, 5, 6]}},
        {"class": "BitmapFontLabel", "kind": "bitmapFontLabel",
         "member": {"name": "m_pLost", "target": "root"},
         "props": {"text": "12", "fontFile": "fonts/gone.json"}})"));
    ASSERT_NE(dialog, nullptr);
    auto* score = dynamic_cast<engine::BitmapFontLabel*>(dialog->members.at("m_pScore"));
    auto* lost = dynamic_cast<engine::BitmapFontLabel*>(dialog->members.at("m_pLost"));
    ASSERT_NE(score, nullptr);
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(score->string(), "1200");
    // Four characters at an advance of 10 make 40 wide, and the one line is 30 high.
    EXPECT_EQ(score->contentSize(), (engine::Size{40, 30}));
    EXPECT_EQ(score->color(), (engine::Color3B{4, 5, 6}));
    // The missing font is logged where it is read; the label stays empty and draws nothing.
    EXPECT_TRUE(errors().empty());
    bool logged = false;
    // Searches lines of any level, because the check above has shown that the message is not
    // logged as an error.
    for (const testing_support::LogLine& line : m_log.lines()) {
        logged = logged || line.text.find("fonts/gone.json") != std::string::npos;
    }
    EXPECT_TRUE(logged);
    // The label does not keep the name of a font it could not load. With the font in place its
    // text "12" would measure 20 x 30; here it measures nothing.
    EXPECT_EQ(lost->fontFile(), "");
    EXPECT_EQ(lost->contentSize(), (engine::Size{0, 0}));
    frames(1);
}

TEST_F(WidgetKindLoadersTest, CharMapLabelsTakeTheirMapItemSizeAndFirstCharacter) {
    FakeDialog* dialog = read(DialogWith(R"(
        {"class": "CharMapLabel", "kind": "charMapLabel",
         "member": {"name": "m_pDigits", "target": "root"},
         "props": {"text": "120", "charMap": "photo.png", "itemSize": [12, 16], "firstChar": "0"}},
        {"class": "CharMapLabel", "kind": "charMapLabel",
         "member": {"name": "m_pHuge", "target": "root"},
         "props": {"text": "1", "charMap": "photo.png", "itemSize": [5000, 16]}},
        {"class": "CharMapLabel", "kind": "charMapLabel", "props": {"text": "77"}})"));
    ASSERT_NE(dialog, nullptr);
    auto* digits = dynamic_cast<engine::CharMapLabel*>(dialog->members.at("m_pDigits"));
    auto* huge = dynamic_cast<engine::CharMapLabel*>(dialog->members.at("m_pHuge"));
    ASSERT_NE(digits, nullptr);
    ASSERT_NE(huge, nullptr);
    EXPECT_NE(digits->texture(), nullptr);
    EXPECT_EQ(digits->firstChar(), '0');
    // Three characters of 12 x 16 each make 36 x 16. The 40 x 24 picture has room for three such
    // items side by side.
    EXPECT_EQ(digits->contentSize(), (engine::Size{36, 16}));
    // An item size past the bound is the label's one line; it keeps none.
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_TRUE(errors()[0].text.starts_with("char map "));
    EXPECT_TRUE(errors()[0].text.ends_with("photo.png: item size 5000 x 16 is not in 1..4096"))
        << errors()[0].text;
    EXPECT_EQ(huge->contentSize(), (engine::Size{0, 0}));
    frames(1);  // the label without a map draws nothing
}

TEST_F(WidgetKindLoadersTest, ButtonsTakeTheirStatesAndFireTheHandlersTheFileNames) {
    FakeDialog* dialog = read(DialogWith(R"(
        {"class": "Button", "kind": "button", "member": {"name": "m_pOk", "target": "root"},
         "props": {"titles": {"normal": "OK", "disabled": "No"},
                   "titleFontSize": {"normal": 16}, "titleColor": {"highlighted": [255, 0, 0]},
                   "backgrounds": {"normal": "button.png"}, "titleFont": "Courier",
                   "preferredSize": [100, 40], "position": [160, 240],
                   "events": [{"event": "touchUpInside", "name": "onUp", "target": "owner"},
                              {"event": "touchDown", "name": "onDown", "target": "root"}]}},
        {"class": "Menu", "kind": "menu", "member": {"name": "m_pMenu", "target": "root"},
         "props": {"enabled": false}})"));
    ASSERT_NE(dialog, nullptr);
    auto* ok = dynamic_cast<Button*>(dialog->members.at("m_pOk"));
    auto* menu = dynamic_cast<engine::Menu*>(dialog->members.at("m_pMenu"));
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(menu, nullptr);
    // The menu sits in the same dialog as the button, so one read covers both kinds; this is its
    // only check here.
    EXPECT_FALSE(menu->isEnabled());
    EXPECT_EQ(ok->titleForState(Button::kNormal), "OK");
    EXPECT_EQ(ok->titleForState(Button::kDisabled), "No");
    EXPECT_FLOAT_EQ(ok->titleFontSizeForState(Button::kNormal), 16);
    EXPECT_EQ(ok->titleColorForState(Button::kHighlighted), (engine::Color3B{255, 0, 0}));
    EXPECT_NE(ok->backgroundForState(Button::kNormal), nullptr);
    EXPECT_EQ(ok->titleFont(), "Courier");
    EXPECT_EQ(ok->preferredSize(), (engine::Size{100, 40}));

    // Drops whatever was recorded while the dialog was read, so that the comparison below sees
    // only the touch.
    m_journal->clear();
    // The point is the button's position, and both calls carry touch id 1, so they form one press
    // and release on it. The press fires touchDown on the root and the release touchUpInside on
    // the owner, which gives onDown before onUp even though the file lists them the other way
    // round.
    engine::TouchDispatcher::shared().began(1, {160, 240});
    engine::TouchDispatcher::shared().ended(1, {160, 240});
    EXPECT_EQ(*m_journal, (CallJournal{"onDown clicked", "onUp clicked"}));
}

TEST_F(WidgetKindLoadersTest, MenuItemsShowTheirPicturesAndRunTheirClickHandler) {
    FakeDialog* dialog = read(DialogWith(R"(
        {"class": "Menu", "kind": "menu", "children": [
          {"class": "ImageMenuItem", "kind": "imageMenuItem",
           "member": {"name": "m_pPlay", "target": "root"},
           "props": {"normal": "photo.png", "selected": "star.png", "position": [140, 228],
                     "onClick": {"name": "onPlay", "target": "owner"}}},
          {"class": "ImageMenuItem", "kind": "imageMenuItem",
           "member": {"name": "m_pOff", "target": "root"},
           "props": {"normal": "star.png", "disabled": "photo.png", "enabled": false,
                     "onClick": {"name": "onOff", "target": "root"}}}]})"));
    ASSERT_NE(dialog, nullptr);
    auto* play = dynamic_cast<engine::ImageMenuItem*>(dialog->members.at("m_pPlay"));
    auto* off = dynamic_cast<engine::ImageMenuItem*>(dialog->members.at("m_pOff"));
    ASSERT_NE(play, nullptr);
    ASSERT_NE(off, nullptr);
    EXPECT_EQ(play->contentSize(), (engine::Size{40, 24}));
    // A disabled item still measures as its normal picture, 20 x 10, while the picture it shows is
    // the disabled one, 40 x 24.
    EXPECT_EQ(off->contentSize(), (engine::Size{20, 10}));
    EXPECT_FALSE(off->isEnabled());
    EXPECT_EQ(off->shownPicture()->contentSize(), (engine::Size{40, 24}));

    m_journal->clear();
    // The touch lies half the item's size past its position: 140 + 20 and 228 + 12.
    engine::TouchDispatcher::shared().began(1, {160, 240});
    // While the touch is held the item shows its selected picture, star.png, at 20 x 10. The
    // handler runs only after the release, so the picture has to be checked between the two calls.
    EXPECT_EQ(play->shownPicture()->contentSize(), (engine::Size{20, 10}));
    engine::TouchDispatcher::shared().ended(1, {160, 240});
    EXPECT_EQ(*m_journal, (CallJournal{"onPlay clicked"}));
    // The item was read as disabled, so it is enabled before being activated directly, without a
    // touch. The journal is not cleared in between, which is why onPlay is still in the list; the
    // new entry shows that the handler was bound although the item began disabled.
    off->setEnabled(true);
    off->activate();
    EXPECT_EQ(*m_journal, (CallJournal{"onPlay clicked", "onOff clicked"}));
}

TEST_F(WidgetKindLoadersTest, AnUnknownButtonEventOnlyWarnsAndTheOthersStayBound) {
    FakeDialog* dialog = read(DialogWith(R"(
        {"class": "Button", "kind": "button", "member": {"name": "m_pOk", "target": "root"},
         "props": {"preferredSize": [100, 40], "position": [160, 240],
                   "events": [{"event": "touchSideways", "name": "onOdd", "target": "root"},
                              {"event": "touchUpInside", "name": "onUp", "target": "root"}]}})"));
    ASSERT_NE(dialog, nullptr);
    // The read succeeds and leaves no error. The unknown event comes first in the list, so the
    // click at the end also shows that binding went on past it.
    EXPECT_TRUE(errors().empty());
    bool warned = false;
    for (const testing_support::LogLine& line : m_log.lines()) {
        // Both the level and the text must match on the same line, so the event's name in a line
        // of another level would not count.
        warned = warned || (line.level == engine::kLogWarning &&
                            line.text.find("touchSideways") != std::string::npos);
    }
    EXPECT_TRUE(warned);
    m_journal->clear();
    // A press and release on the button's position; onUp alone in the journal means nothing was
    // recorded for onOdd.
    engine::TouchDispatcher::shared().began(1, {160, 240});
    engine::TouchDispatcher::shared().ended(1, {160, 240});
    EXPECT_EQ(*m_journal, (CallJournal{"onUp clicked"}));
}

TEST_F(WidgetKindLoadersTest, AValueOfTheWrongTypeFailsTheReadNamingTheProperty) {
    // Each row is one bad property on an otherwise plain entry. Wrong type is meant broadly:
    // besides values of another JSON type it covers wrong lengths, unknown names and numbers out
    // of range, such as an opacity of 256 or a font size of 0. A JSON null counts as a bad value
    // too, not as a property left out.
    const struct {
        const char* kind;
        const char* className;
        const char* property;
        // Raw JSON, pasted in unquoted, so a row that means a string has to bring its own quotes:
        // "\"middle\"" is a string, while "5" is a number.
        const char* value;
    } cases[] = {
        {"sprite", "Sprite", "frame", "5"},
        {"sprite", "Sprite", "flip", "[true]"},
        {"sprite", "Sprite", "blend", "[770, -1]"},
        {"sprite", "Sprite", "opacity", "256"},
        {"ninePatch", "NinePatch", "frame", "[]"},
        {"ninePatch", "NinePatch", "insets", "[1, 2, 3]"},
        {"ninePatch", "NinePatch", "insets", "[1, 2, 3, -4]"},
        {"ninePatch", "NinePatch", "preferredSize", "[1, -2]"},
        {"systemFontLabel", "SystemFontLabel", "text", "12"},
        {"systemFontLabel", "SystemFontLabel", "fontSize", "0"},
        {"systemFontLabel", "SystemFontLabel", "dimensions", "[-1, 4]"},
        {"systemFontLabel", "SystemFontLabel", "hAlign", "\"middle\""},
        {"systemFontLabel", "SystemFontLabel", "vAlign", "1"},
        {"bitmapFontLabel", "BitmapFontLabel", "text", "[]"},
        {"bitmapFontLabel", "BitmapFontLabel", "fontFile", "7"},
        {"charMapLabel", "CharMapLabel", "charMap", "1"},
        {"charMapLabel", "CharMapLabel", "itemSize", "[12.5, 16]"},
        {"charMapLabel", "CharMapLabel", "firstChar", "\"01\""},
        {"menu", "Menu", "enabled", "\"yes\""},
        {"imageMenuItem", "ImageMenuItem", "normal", "1"},
        {"imageMenuItem", "ImageMenuItem", "enabled", "null"},
        {"button", "Button", "titles", "{\"pressed\": \"OK\"}"},
        {"button", "Button", "titles", "\"OK\""},
        {"button", "Button", "titleFontSize", "{\"normal\": -2}"},
        {"button", "Button", "titleColor", "{\"normal\": [1, 2]}"},
        {"button", "Button", "backgrounds", "{\"normal\": 3}"},
        {"button", "Button", "titleFont", "[]"},
        {"button", "Button", "titleBitmapFont", "false"},
        {"button", "Button", "preferredSize", "[1]"},
        {"button", "Button", "enabled", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.property) + " " + c.value);
        // Empties the log between rows, since the check below compares the whole list of errors
        // and would otherwise meet those of earlier rows.
        m_log.clear();
        // The first row, for example, becomes {"class": "Sprite", "kind": "sprite", "props":
        // {"frame": 5}}.
        const std::string entry = std::string(R"({"class": ")") + c.className + R"(", "kind": ")" +
                                  c.kind + R"(", "props": {")" + c.property + "\": " + c.value +
                                  "}}";
        EXPECT_EQ(read(DialogWith(entry)), nullptr);
        // Comparing the full list demands exactly one error per failed read, so a second line
        // about the same property would break the test as well.
        EXPECT_EQ(errors(), (std::vector<testing_support::LogLine>{
                                {engine::kLogError,
                                 "scene file \"Case.ccbi\" entry "
                                 "root.children[0]: property \"" +
                                     std::string(c.property) + "\" has the wrong type"}}));
    }
}

TEST_F(WidgetKindLoadersTest, AFrameTrackStepsThePictureAtItsKeyframes) {
    FakeDialog* dialog = read(R"({"format": "scene/1",
        "timelines": [{"name": "Blink", "duration": 0.5}],
        "root": {"class": "FakeDialog", "kind": "layer", "children": [
          {"class": "Sprite", "kind": "sprite", "member": {"name": "m_pEye", "target": "root"},
           "props": {"frame": "photo.png"},
           "tracks": {"Blink": {"frame": [[0.25, "star.png"], [0.5, "photo.png"]]}}}]}})");
    ASSERT_NE(dialog, nullptr);
    engine::Node* eye = dialog->members.at("m_pEye");
    // The reader leaves the timelines on the root as its user object; without a manager there the
    // track could not be run.
    auto* timelines = dynamic_cast<engine::TimelineManager*>(dialog->userObject());
    ASSERT_NE(timelines, nullptr);
    ASSERT_TRUE(timelines->run("Blink"));
    // The two sizes stand in for the pictures: the track changes what the sprite shows, and its
    // content size follows.
    const engine::Size photo{40, 24};
    const engine::Size star{20, 10};
    // Its own picture until the first keyframe (tick 15 reaches 0.25 s), held after the last.
    const struct {
        // Ticks are counted from the start of the timeline. With 15 ticks to 0.25 s, tick 30 is
        // the second keyframe at 0.5 s, which is also the timeline's end, and tick 40 lies past
        // it. The pairs 14 and 15, 29 and 30 pin each change to a single tick.
        int tick;
        engine::Size size;
    } steps[] = {{1, photo}, {14, photo}, {15, star}, {29, star}, {30, photo}, {40, photo}};
    int at = 0;
    for (const auto& step : steps) {
        // frames() is given the distance from the last step, not the tick itself: the calls run 1,
        // 13, 1, 14, 1 and 10 frames, 40 in all.
        frames(step.tick - at);
        at = step.tick;
        EXPECT_EQ(eye->contentSize(), step.size) << "tick " << step.tick;
    }
}

TEST_F(WidgetKindLoadersTest, FrameTracksNeedASpriteAndNamesForKeyframes) {
    // Both rows fail the whole read, unlike an unknown button event, which only warns. The first
    // puts a valid frame track on a plain node; the second has a sprite but gives the number 3
    // where a picture name belongs.
    const struct {
        const char* what;
        const char* entry;
        const char* reason;
    } cases[] = {
        {"not a sprite",
         R"({"class": "Node", "kind": "node", "tracks": {"Blink": {"frame": [[0, "star.png"]]}}})",
         "track \"frame\" of \"Blink\" on a node that is not a sprite"},
        {"a number for a name",
         R"({"class": "Sprite", "kind": "sprite", "tracks": {"Blink": {"frame": [[0, 3]]}}})",
         "track \"frame\" of \"Blink\" has a keyframe of the wrong type"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_log.clear();
        // The scene is spelled out here because DialogWith has no place for the "timelines" list
        // that declares Blink, the name both tracks refer to.
        EXPECT_EQ(read(std::string(R"({"format": "scene/1",
            "timelines": [{"name": "Blink", "duration": 0.5}],
            "root": {"class": "FakeDialog", "kind": "layer", "children": [)") +
                       c.entry + "]}}"),
                  nullptr);
        // The entry is the only child, so the message places it at root.children[0]; the reason
        // after it names both the track and its timeline.
        EXPECT_EQ(
            errors(),
            (std::vector<testing_support::LogLine>{
                {engine::kLogError,
                 std::string("scene file \"Case.ccbi\" entry root.children[0]: ") + c.reason}}));
    }
}

}  // namespace
