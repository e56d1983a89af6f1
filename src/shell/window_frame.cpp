#include "shell/window_frame.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>
#include <QWindow>

#include "shell/pictures.h"

namespace langhe::ui {
namespace {

constexpr int kButtonWidth = 30;
constexpr int kButtonHeight = 24;

QString titlePicture(WindowFrame::TitleButton b) {
    switch (b) {
        case WindowFrame::TitleButton::Close:
            return QStringLiteral("title_close.png");
        case WindowFrame::TitleButton::Minimise:
            return QStringLiteral("title_minimise.png");
        case WindowFrame::TitleButton::Menu:
            return QStringLiteral("title_menu.png");
        case WindowFrame::TitleButton::Skin:
            return QStringLiteral("title_skin.png");
    }
    return {};
}

QString titleName(WindowFrame::TitleButton b) {
    switch (b) {
        case WindowFrame::TitleButton::Close:
            return QStringLiteral("关闭");
        case WindowFrame::TitleButton::Minimise:
            return QStringLiteral("最小化");
        case WindowFrame::TitleButton::Menu:
            return QStringLiteral("菜单");
        case WindowFrame::TitleButton::Skin:
            return QStringLiteral("皮肤设置");
    }
    return {};
}

// An invisible button over a place the frame paints, so that screen readers
// and UI automation find it by name and can press it; mouse input still goes
// to the frame.
class Hotspot : public QAbstractButton {
  public:
    Hotspot(const QString& name, const QRect& place, QWidget* parent) : QAbstractButton(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setText(name);
        setAccessibleName(name);
        setGeometry(place);
        show();
    }

  protected:
    void paintEvent(QPaintEvent*) override {}
};

// Right-to-left order of the title-bar buttons.
constexpr WindowFrame::TitleButton kTitleOrder[] = {
    WindowFrame::TitleButton::Close, WindowFrame::TitleButton::Minimise,
    WindowFrame::TitleButton::Menu, WindowFrame::TitleButton::Skin};

}  // namespace

WindowFrame::WindowFrame(QWidget* window) : QObject(window), window_(window) {}

void WindowFrame::attachFrame(const QByteArray& picture, int width, int height,
                              const QString& banner, const QString& controlSkin,
                              const QList<TitleButton>& buttons) {
    window_->setWindowFlag(Qt::FramelessWindowHint, true);
    window_->setFixedSize(width, height);
    window_->setMouseTracking(true);
    window_->setAttribute(Qt::WA_Hover, true);
    if (!controlSkin.isEmpty()) window_->setStyleSheet(controlSkin);
    buttons_ = buttons;
    banner_ = banner;
    window_->removeEventFilter(this);
    window_->installEventFilter(this);
    setFrameBackground(picture);
    qDeleteAll(titleHotspots_);
    titleHotspots_.clear();
    for (TitleButton b : kTitleOrder) {
        if (!buttons_.contains(b)) continue;
        auto* spot = new Hotspot(titleName(b), titleButtonRect(b), window_);
        connect(spot, &QAbstractButton::clicked, this, [this, b] { clickTitleButton(b); });
        titleHotspots_.append(spot);
    }
}

int WindowFrame::addToolbarItem(const QString& caption, const QPixmap& icon,
                                std::function<void()> routine) {
    items_.push_back({caption, icon, std::move(routine)});
    const int item = int(items_.size());
    auto* spot = new Hotspot(caption, toolbarItemRect(item), window_);
    connect(spot, &QAbstractButton::clicked, this, [this, item] { clickToolbarItem(item); });
    window_->update();
    return item;
}

void WindowFrame::selectToolbarItem(int item) {
    if (item < 1 || item > int(items_.size())) return;
    selected_ = item;
    redrawFrame();
}

void WindowFrame::deselectToolbarItem(int item) {
    if (item == selected_) selected_ = 0;
    redrawFrame();
}

QString WindowFrame::toolbarCaption(int item) const {
    return item >= 1 && item <= int(items_.size()) ? items_[std::size_t(item - 1)].caption
                                                   : QString();
}

void WindowFrame::bindTitleButton(TitleButton button, std::function<void()> routine) {
    for (auto& [b, r] : titleRoutines_)
        if (b == button) {
            r = std::move(routine);
            return;
        }
    titleRoutines_.emplace_back(button, std::move(routine));
}

void WindowFrame::setBannerText(const QString& text) {
    banner_ = text;
    redrawFrame();
}

void WindowFrame::setFrameOpacity(int opacity) {
    opacity_ = std::clamp(opacity, 0, 255);
    // The offscreen platform of the tests has no opacity and says so each time.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        window_->setWindowOpacity(opacity_ / 255.0);
}

void WindowFrame::redrawFrame() {
    window_->update();
}

void WindowFrame::setFrameBackground(const QByteArray& picture) {
    // Keep a deep copy: callers may hand in bytes they are about to free.
    pictureBytes_ = QByteArray(picture.constData(), picture.size());
    background_ = pixmapFromBytes(pictureBytes_);
    redrawFrame();
}

int WindowFrame::addFrameButton(const QRect& place, const QPixmap& normal, const QPixmap& hot,
                                const QPixmap& pressed, std::function<void()> routine) {
    frameButtons_.push_back({place, normal, hot, pressed, std::move(routine)});
    window_->update(place);
    return int(frameButtons_.size());
}

void WindowFrame::clickToolbarItem(int item) {
    if (item < 1 || item > int(items_.size())) return;
    selectToolbarItem(item);
    // Copy: the routine may add or remove items.
    const auto routine = items_[std::size_t(item - 1)].routine;
    if (routine) routine();
}

void WindowFrame::clickTitleButton(TitleButton button) {
    if (buttons_.contains(button)) runTitleButton(button);
}

void WindowFrame::clickFrameButton(int number) {
    if (number < 1 || number > int(frameButtons_.size())) return;
    const auto routine = frameButtons_[std::size_t(number - 1)].routine;
    clickedButton_ = number;
    if (routine) routine();
    clickedButton_ = 0;
}

void WindowFrame::runTitleButton(TitleButton button) {
    for (const auto& [b, r] : titleRoutines_)
        if (b == button && r) {
            const auto routine = r;
            routine();
            return;
        }
    // Unbound buttons keep their ordinary meaning.
    if (button == TitleButton::Close) window_->close();
    if (button == TitleButton::Minimise) window_->showMinimized();
}

QRect WindowFrame::toolbarItemRect(int item) const {
    if (item < 1 || item > int(items_.size())) return {};
    return QRect(8 + (item - 1) * (kToolbarItemWidth + 2), kToolbarTop, kToolbarItemWidth,
                 kToolbarItemHeight);
}

QRect WindowFrame::titleButtonRect(TitleButton button) const {
    int slot = 0;
    for (TitleButton b : kTitleOrder) {
        if (!buttons_.contains(b)) continue;
        if (b == button)
            return QRect(window_->width() - 4 - (slot + 1) * kButtonWidth, 3, kButtonWidth,
                         kButtonHeight);
        ++slot;
    }
    return {};
}

WindowFrame::Hit WindowFrame::hitTest(const QPoint& pos) const {
    for (TitleButton b : kTitleOrder)
        if (buttons_.contains(b) && titleButtonRect(b).contains(pos)) return {HitKind::Title, 0, b};
    for (int i = int(frameButtons_.size()); i >= 1; --i)
        if (frameButtons_[std::size_t(i - 1)].place.contains(pos)) return {HitKind::Button, i};
    for (int i = 1; i <= int(items_.size()); ++i)
        if (toolbarItemRect(i).contains(pos)) return {HitKind::Item, i};
    if (pos.y() < kTitleHeight) return {HitKind::Drag};
    return {};
}

bool WindowFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_) return false;
    switch (event->type()) {
        case QEvent::Paint: {
            QPainter p(window_);
            paint(p);
            return true;
        }
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (dragging_) {
                window_->move(e->globalPosition().toPoint() - dragOffset_);
                return true;
            }
            const Hit h = hitTest(e->position().toPoint());
            if (!(h == hover_)) {
                hover_ = h;
                window_->update();
            }
            return false;
        }
        case QEvent::Leave:
            hover_ = {};
            window_->update();
            return false;
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() != Qt::LeftButton) return false;
            pressed_ = hitTest(e->position().toPoint());
            if (pressed_.kind == HitKind::Drag) {
                QWindow* handle = window_->windowHandle();
                if (!(handle && handle->startSystemMove())) {
                    dragging_ = true;
                    dragOffset_ =
                        e->globalPosition().toPoint() - window_->frameGeometry().topLeft();
                }
                pressed_ = {};
            }
            window_->update();
            return pressed_.kind != HitKind::None;
        }
        case QEvent::MouseButtonRelease: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() != Qt::LeftButton) return false;
            dragging_ = false;
            const Hit was = pressed_;
            pressed_ = {};
            window_->update();
            if (was.kind == HitKind::None || !(hitTest(e->position().toPoint()) == was))
                return was.kind != HitKind::None;
            if (was.kind == HitKind::Item) clickToolbarItem(was.index);
            if (was.kind == HitKind::Title) runTitleButton(was.title);
            if (was.kind == HitKind::Button) clickFrameButton(was.index);
            return true;
        }
        default:
            return false;
    }
}

void WindowFrame::paint(QPainter& p) {
    const QRect r = window_->rect();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (background_.isNull()) {
        p.fillRect(r, QColor(96, 128, 150));
    } else {
        // Cover the window, keeping the picture's proportions.
        const QSize scaled = background_.size().scaled(r.size(), Qt::KeepAspectRatioByExpanding);
        const QRect target(QPoint((r.width() - scaled.width()) / 2, 0), scaled);
        p.drawPixmap(target, background_);
    }
    // A shade under the title bar and toolbar keeps white text readable on
    // light skins.
    const int shadeHeight =
        items_.empty() ? kTitleHeight + 6 : kToolbarTop + kToolbarItemHeight + 6;
    QLinearGradient shade(0, 0, 0, shadeHeight);
    shade.setColorAt(0, QColor(0, 0, 0, 96));
    shade.setColorAt(0.45, QColor(0, 0, 0, 48));
    shade.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(QRect(0, 0, r.width(), shadeHeight), shade);

    // Caption and banner.
    QFont captionFont = window_->font();
    captionFont.setPointSizeF(10);
    captionFont.setBold(true);
    p.setFont(captionFont);
    const QString caption = window_->windowTitle();
    QRect textRect(12, 0, r.width() - 200, kTitleHeight);
    p.setPen(QColor(0, 0, 0, 90));
    p.drawText(textRect.translated(1, 1), Qt::AlignVCenter | Qt::AlignLeft, caption);
    p.setPen(Qt::white);
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, caption);
    if (!banner_.isEmpty()) {
        const int captionWidth =
            caption.isEmpty() ? 0 : p.fontMetrics().horizontalAdvance(caption) + 24;
        QFont bannerFont = window_->font();
        bannerFont.setPointSizeF(9.5);
        p.setFont(bannerFont);
        int left = 12 + captionWidth;
        int right = r.width() - 8;
        for (TitleButton b : kTitleOrder)
            if (buttons_.contains(b)) right = std::min(right, titleButtonRect(b).left() - 8);
        const QRect bannerRect(left, 0, std::max(0, right - left), kTitleHeight);
        const QString text =
            p.fontMetrics().elidedText(banner_, Qt::ElideRight, bannerRect.width());
        p.setPen(QColor(255, 250, 220));
        p.drawText(bannerRect, Qt::AlignVCenter | Qt::AlignRight, text);
    }

    // Title-bar buttons.
    for (TitleButton b : kTitleOrder) {
        if (!buttons_.contains(b)) continue;
        const QRect br = titleButtonRect(b);
        const bool hot = hover_.kind == HitKind::Title && hover_.title == b;
        const bool down = pressed_.kind == HitKind::Title && pressed_.title == b;
        if (hot || down) {
            QColor plate = b == TitleButton::Close ? QColor(220, 60, 60, down ? 255 : 210)
                                                   : QColor(255, 255, 255, down ? 90 : 55);
            p.setPen(Qt::NoPen);
            p.setBrush(plate);
            p.drawRoundedRect(br.adjusted(1, 1, -1, -1), 3, 3);
        }
        p.drawPixmap(br.topLeft(), embeddedPixmap(titlePicture(b)));
    }

    // Toolbar items.
    QFont itemFont = window_->font();
    itemFont.setPointSizeF(9);
    itemFont.setBold(true);
    p.setFont(itemFont);
    for (int i = 1; i <= int(items_.size()); ++i) {
        const Item& item = items_[std::size_t(i - 1)];
        const QRect ir = toolbarItemRect(i);
        const bool hot = hover_.kind == HitKind::Item && hover_.index == i;
        if (i == selected_ || hot) {
            p.setPen(i == selected_ ? QPen(QColor(255, 255, 255, 150), 1) : Qt::NoPen);
            p.setBrush(i == selected_ ? QColor(255, 255, 255, 80) : QColor(255, 255, 255, 40));
            p.drawRoundedRect(QRectF(ir).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        }
        p.drawPixmap(QRect(ir.left(), ir.top() + 1, kToolbarItemWidth, kToolbarIconHeight),
                     item.icon);
        const QRect captionRect(ir.left(), ir.top() + kToolbarIconHeight + 1, ir.width(),
                                kToolbarItemHeight - kToolbarIconHeight - 2);
        p.setPen(QColor(0, 0, 0, 110));
        p.drawText(captionRect.translated(1, 1), Qt::AlignCenter, item.caption);
        p.setPen(Qt::white);
        p.drawText(captionRect, Qt::AlignCenter, item.caption);
    }

    // Picture buttons.
    for (int i = 1; i <= int(frameButtons_.size()); ++i) {
        const FrameButton& b = frameButtons_[std::size_t(i - 1)];
        const bool down = pressed_.kind == HitKind::Button && pressed_.index == i;
        const bool hot = hover_.kind == HitKind::Button && hover_.index == i;
        const QPixmap& pic = down ? b.pressed : hot ? b.hot : b.normal;
        p.drawPixmap(b.place, pic);
    }

    // A thin outline finishes the frameless window.
    p.setPen(QPen(QColor(0, 0, 0, 110), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5));
}

}  // namespace langhe::ui
