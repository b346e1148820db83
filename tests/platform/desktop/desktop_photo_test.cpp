// The desktop build end to end: the scanner's add mode asks the Qt backend's file chooser for a
// photo, and the photo view decodes the EAN-13 in it through the backend's pixel access.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QTemporaryDir>

#include "engine/qt/qt_app.hpp"
#include "src/platform/barcode_scanner.hpp"
#include "src/ui/core/responsive.hpp"
#include "src/ui/design/theme.hpp"
#include "tests/engine/qt/qt_fixture.hpp"
#include "tests/platform/barcode/barcode_images.hpp"

namespace {

namespace scanner = zem::platform::barcode_scanner;
namespace images = zem::tests::barcode_images;

// Gives null until a chooser is on screen, so a test can poll it while the event loop runs. Hidden
// dialogs are skipped, as one from an earlier round may still exist.
QFileDialog* openChooser() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible()) return dialog;
  }
  return nullptr;
}

struct DesktopPhoto : zem::test::WithQtApplication, ::testing::Test {
  DesktopPhoto() : app(argc, nullptr, options()) {
    zem::ui::core::responsive::reset();
    app.start(nullptr);
  }
  // The body of a destructor runs before the members go, so the scanner is closed while the app
  // that owns its parent node still exists.
  ~DesktopPhoto() override { scanner::close(); }
  engine::qt::QtAppOptions options() {
    engine::qt::QtAppOptions o;
    o.documentsDir = documents.path().toStdString();
    return o;
  }
  // A photo as a phone would take it: a portrait picture with the symbol across its middle.
  std::string photo(const char* format) {
    // An EAN-13 symbol is 95 modules wide, so at 3 pixels each its bars span 285 of the 720 pixels
    // before the rotation is applied.
    images::Render render;
    render.width = 720;
    render.height = 1280;
    render.moduleWidth = 3;
    render.barHeight = 220;
    render.rotation = 4;
    render.noise = 6;
    auto image = images::render(images::ean13("4006381333931"), render);
    // QImage does not copy this buffer, so image must outlive picture. The row length is given
    // because QImage otherwise expects rows padded to four bytes; for 720 pixels it is 2160 bytes.
    QImage picture(reinterpret_cast<const uchar*>(image.rgb.data()), image.width, image.height, image.width * 3,
                   QImage::Format_RGB888);
    std::string path = documents.filePath(QString("shelf.") + format).toStdString();
    EXPECT_TRUE(picture.save(QString::fromStdString(path), format, 92));
    return path;
  }

  // The order of these members matters: app is built last, because its constructor takes argc and
  // calls options(), which reads documents.
  QTemporaryDir documents;
  int argc = 0;
  engine::qt::QtApp app;
};

TEST_F(DesktopPhoto, AnEan13PhotoChosenInTheFileChooserIsDecoded) {
  for (const char* format : {"png", "jpg"}) {
    std::string path = photo(format);
    // Results, errors and cancels go to one list, so the comparison below also proves that nothing
    // else was reported.
    std::vector<std::string> results;
    scanner::Options o;
    o.parent = &app.runtime().stage().root();
    o.theme = zem::ui::design::theme::get("light", zem::Json(), zem::Json());
    o.onResult = [&](const std::string& code, const scanner::ScanRecord& record) {
      results.push_back(*record.result.format + " " + code);
    };
    o.onError = [&](const std::string& reason) { results.push_back("error " + reason); };
    o.onCancel = [&] { results.push_back("cancel"); };
    auto session = scanner::open(o);

    QFileDialog* chooser = nullptr;
    ASSERT_TRUE(zem::test::runUntil([&] { return (chooser = openChooser()) != nullptr; })) << format;
    chooser->selectFile(QString::fromStdString(path));
    // accept is protected in QFileDialog, so it is called by name through the meta-object system,
    // as a click on the button would end up doing.
    QMetaObject::invokeMethod(chooser, "accept");
    ASSERT_TRUE(zem::test::runUntil([&] { return !results.empty(); })) << format;
    EXPECT_EQ(results, std::vector<std::string>{"EAN_13 4006381333931"}) << format;
    EXPECT_TRUE(session->isClosed());
  }
}

TEST_F(DesktopPhoto, BrowseModeHasNoCameraOnTheDesktop) {
  std::vector<std::string> errors;
  scanner::Options o;
  o.mode = scanner::Mode::browse;
  o.parent = &app.runtime().stage().root();
  o.theme = zem::ui::design::theme::get("light", zem::Json(), zem::Json());
  o.onError = [&](const std::string& reason) { errors.push_back(reason); };
  scanner::open(o);
  // The error is expected as soon as open returns, without running the event loop. The check after
  // it makes sure that browse mode does not fall back to the file chooser.
  EXPECT_EQ(errors, std::vector<std::string>{"native_camera_unavailable"});
  EXPECT_EQ(openChooser(), nullptr);
}

}  // namespace
