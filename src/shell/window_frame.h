// Our window-frame component: turns a frameless top-level window into a
// skinned one. It paints the skin picture as the background, a title bar with
// the caption, the banner text and the title-bar buttons, a row of toolbar
// items with icons, and picture buttons placed by the program; the title bar
// drags the window. The control skin (a Qt style sheet) styles the window's
// standard controls.
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <functional>
#include <vector>

class QWidget;
class QPainter;

namespace langhe::ui {

class WindowFrame : public QObject {
    Q_OBJECT
  public:
    enum class TitleButton { Close, Minimise, Menu, Skin };

    static constexpr int kTitleHeight = 30;
    static constexpr int kToolbarTop = 32;
    static constexpr int kToolbarItemWidth = 76;
    static constexpr int kToolbarIconHeight = 51;
    static constexpr int kToolbarItemHeight = 74;

    explicit WindowFrame(QWidget* window);

    // Frames the window at width x height with picture as background. The
    // title-bar buttons are shown right to left in the order close, minimise,
    // menu, skin, keeping only those listed.
    void attachFrame(const QByteArray& picture, int width, int height, const QString& banner,
                     const QString& controlSkin,
                     const QList<TitleButton>& buttons = {TitleButton::Close, TitleButton::Minimise,
                                                          TitleButton::Menu, TitleButton::Skin});

    // Items are laid out left to right; returns the 1-based item number. A
    // click highlights the item, then runs routine on this thread.
    int addToolbarItem(const QString& caption, const QPixmap& icon, std::function<void()> routine);
    void selectToolbarItem(int item);
    void deselectToolbarItem(int item);
    int selectedToolbarItem() const { return selected_; }
    int toolbarItemCount() const { return int(items_.size()); }
    QString toolbarCaption(int item) const;

    void bindTitleButton(TitleButton button, std::function<void()> routine);
    void setBannerText(const QString& text);
    QString bannerText() const { return banner_; }
    void setFrameOpacity(int opacity);
    int frameOpacity() const { return opacity_; }
    void redrawFrame();
    void setFrameBackground(const QByteArray& picture);
    const QByteArray& frameBackground() const { return pictureBytes_; }

    // A picture button painted by the frame; returns its 1-based number.
    int addFrameButton(const QRect& place, const QPixmap& normal, const QPixmap& hot,
                       const QPixmap& pressed, std::function<void()> routine);
    // Inside a frame button's routine: the number of the button clicked.
    int clickedFrameButton() const { return clickedButton_; }

    // What a mouse click at these places does; used by the widget tests.
    void clickToolbarItem(int item);
    void clickTitleButton(TitleButton button);
    void clickFrameButton(int number);
    QRect toolbarItemRect(int item) const;
    QRect titleButtonRect(TitleButton button) const;
    bool hasTitleButton(TitleButton button) const { return buttons_.contains(button); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Item {
        QString caption;
        QPixmap icon;
        std::function<void()> routine;
    };
    struct FrameButton {
        QRect place;
        QPixmap normal, hot, pressed;
        std::function<void()> routine;
    };
    enum class HitKind { None, Item, Title, Button, Drag };
    struct Hit {
        HitKind kind = HitKind::None;
        int index = 0;
        TitleButton title = TitleButton::Close;
        bool operator==(const Hit&) const = default;
    };

    Hit hitTest(const QPoint& pos) const;
    void paint(QPainter& p);
    void runTitleButton(TitleButton button);

    QWidget* window_;
    QByteArray pictureBytes_;
    QPixmap background_;
    QString banner_;
    QList<TitleButton> buttons_;
    std::vector<std::pair<TitleButton, std::function<void()>>> titleRoutines_;
    std::vector<Item> items_;
    std::vector<FrameButton> frameButtons_;
    QList<QWidget*> titleHotspots_;  // named stand-ins of the painted buttons
    int selected_ = 0;
    int opacity_ = 255;
    int clickedButton_ = 0;
    Hit hover_;
    Hit pressed_;
    QPoint dragOffset_;
    bool dragging_ = false;
};

}  // namespace langhe::ui
