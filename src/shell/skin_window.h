// The window "皮肤设置": ten colour swatches, a colour picker, the carousel of
// picture skins (choose, add, delete) and the opacity slider. Every choice is
// written to Skin/config.ini and applied to the main window at once.
#pragma once

#include <QColor>
#include <QDialog>
#include <QPixmap>
#include <functional>

#include "store/skins.h"

class QLabel;
class QPushButton;
class QSlider;

namespace langhe::ui {

class MainWindow;
class WindowFrame;

class SkinCanvas : public QWidget {
    Q_OBJECT
  public:
    using QWidget::QWidget;
    void show(const QPixmap& picture, bool deleteMark);
    bool deleteMarkShown() const { return mark_; }
    const QPixmap& picture() const { return picture_; }
  signals:
    void released(int x, int y);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QPixmap picture_;
    bool mark_ = false;
};

class SkinWindow : public QDialog {
    Q_OBJECT
  public:
    explicit SkinWindow(MainWindow* main);

    // Dialog replacements for tests: the colour chosen (invalid = cancelled)
    // and the file chosen (empty = cancelled).
    void setColourPicker(std::function<QColor()> picker) { pickColour_ = std::move(picker); }
    void setFilePicker(std::function<QString()> picker) { pickFile_ = std::move(picker); }

    WindowFrame& frame() { return *frame_; }
    QSlider* slider() const { return slider_; }
    QLabel* percentLabel() const { return percent_; }
    QPushButton* backButton() const { return back_; }
    QPushButton* forwardButton() const { return forward_; }
    SkinCanvas* canvas() const { return canvas_; }
    const skins::SkinCarousel& carousel() const { return carousel_; }
    // Frame button number of the colour button (after the ten swatches).
    static constexpr int kColourButton = 11;

    void clickCanvas(int x, int y);

  private:
    void swatchClicked();
    void colourButtonClicked();
    void sliderMoved(int position);
    void showEntry();
    void useSkinFile(const std::string& path);

    MainWindow* main_;
    WindowFrame* frame_;
    QSlider* slider_;
    QLabel* percent_;
    QPushButton* back_;
    QPushButton* forward_;
    SkinCanvas* canvas_;
    skins::SkinCarousel carousel_;
    std::function<QColor()> pickColour_;
    std::function<QString()> pickFile_;
};

}  // namespace langhe::ui
