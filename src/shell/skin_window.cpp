/*
 * Builds the modal skin dialog and routes each choice through the skins store before applying it
 * to the main window and to this dialog's own frame. The constructor lays out the dialog in a
 * fixed order: frame, captions and slider, swatch and colour buttons, then the carousel's arrows
 * and canvas. SkinCanvas only draws the shown skin and reports left-click positions. The carousel
 * decides what each click means, and showEntry redraws after any change. main_ may be null, and
 * the two pickers can be replaced so the dialog runs without real dialogs.
 */
#include "shell/skin_window.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSlider>

#include "platform/files.h"
#include "shell/main_window.h"
#include "shell/pictures.h"
#include "shell/text_boundary.h"
#include "shell/window_frame.h"

namespace langhe::ui {
namespace {

// Copies the string's bytes, which can include zero bytes, into a QByteArray.
QByteArray bytesOf(const std::string& s) {
    return QByteArray(s.data(), qsizetype(s.size()));
}

// The 100 x 100 picture of a swatch; the hot one carries a cyan outline.
QPixmap swatchPicture(std::uint32_t colour, bool hot) {
    // With a pen 6 wide centred on the rectangle from 3 to 97, the outline covers pixels 0 to 6 at
    // each edge and stays inside the image.
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(QColor(skins::redOf(colour), skins::greenOf(colour), skins::blueOf(colour)));
    if (hot) {
        QPainter p(&image);
        p.setPen(QPen(QColor(0, 255, 255), 6));
        p.drawRect(QRect(QPoint(3, 3), QPoint(97, 97)));
    }
    return QPixmap::fromImage(image);
}

}  // namespace

void SkinCanvas::show(const QPixmap& picture, bool deleteMark) {
    picture_ = picture;
    mark_ = deleteMark;
    update();
}

void SkinCanvas::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The translucent white fill shows through where the picture is missing or transparent. The
    // picture is stretched to the widget's whole rectangle.
    p.fillRect(rect(), QColor(255, 255, 255, 40));
    if (!picture_.isNull()) p.drawPixmap(rect(), picture_);
    if (mark_) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(230, 40, 40), 2, Qt::SolidLine, Qt::RoundCap));
        // A red cross from x 225 to 235 and y 5 to 15, near the top-right corner of the 240-wide
        // canvas.
        p.drawLine(QPoint(225, 5), QPoint(235, 15));
        p.drawLine(QPoint(235, 5), QPoint(225, 15));
    }
    p.setPen(QColor(255, 255, 255, 170));
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void SkinCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const QPoint at = event->position().toPoint();
        // Only left releases are reported, in canvas coordinates. The carousel uses these
        // coordinates to tell a choice, a delete or an add.
        emit released(at.x(), at.y());
    }
}

SkinWindow::SkinWindow(MainWindow* main)
    : QDialog(main), main_(main), frame_(new WindowFrame(this)) {
    setWindowTitle(QStringLiteral("皮肤设置"));
    setModal(true);
    // The default pickers open real dialogs. setColourPicker and setFilePicker replace them.
    pickColour_ = [this] { return QColorDialog::getColor(Qt::white, this); };
    pickFile_ = [this] {
        return QFileDialog::getOpenFileName(this, QString(), QString(),
                                            QStringLiteral("图片文件 (*.png *.jpg *.bmp *.gif)"));
    };

    // 1: frame with the current skin, close button only.
    frame_->attachFrame(bytesOf(skins::readSkin(skins::currentSkinPath())), 510, 450, QString(),
                        QString(), {WindowFrame::TitleButton::Close});

    const QString captionStyle = QStringLiteral("color:white; font-weight:bold;");
    for (const auto& [text, y] :
         {std::pair{QStringLiteral("图片皮肤（点击图片换肤，点击两端添加图片）"), 110},
          std::pair{QStringLiteral("纯色皮肤"), 308}}) {
        auto* label = new QLabel(text, this);
        label->move(15, y);
        label->setStyleSheet(captionStyle);
    }
    auto* caption = new QLabel(QStringLiteral("透明度："), this);
    caption->move(23, 381);
    caption->setStyleSheet(captionStyle);
    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setGeometry(76, 379, 376, 26);
    slider_->setRange(skins::kSliderMin, skins::kSliderMax);
    percent_ = new QLabel(QStringLiteral("0%"), this);
    percent_->setGeometry(458, 382, 44, 20);
    percent_->setStyleSheet(captionStyle);

    // 2: opacity; the slider is set without writing anything back.
    const double v = skins::storedOpacityValue();
    // The stored value is truncated to an int for the frame.
    frame_->setFrameOpacity(int(v));
    const int position = skins::sliderPositionForOpacity(v);
    // Signals are blocked, and valueChanged is connected only afterwards, so showing the stored
    // position does not re-run sliderMoved or write the opacity back.
    slider_->blockSignals(true);
    slider_->setValue(position);
    slider_->blockSignals(false);
    percent_->setText(QString::fromStdString(skins::percentText(position)));
    connect(slider_, &QSlider::valueChanged, this, &SkinWindow::sliderMoved);

    // 3: swatches, each file rewritten as it is offered.
    for (std::size_t k = 0; k < skins::kSwatchColours.size(); ++k) {
        const std::uint32_t c = skins::kSwatchColours[k];
        const QPixmap normal = swatchPicture(c, false);
        // Swatch k sits at x = 15 + 45k, so the first is at 15 and the tenth at 420, leaving 465
        // for the colour button. The normal picture is passed for both the first and third state.
        frame_->addFrameButton(QRect(15 + 45 * int(k), 330, 30, 30), normal, swatchPicture(c, true),
                               normal, [this] { swatchClicked(); });
        // The solid-colour file for each swatch is written here, so its path already exists when
        // the swatch is clicked.
        platform::writeFileAtomic(skins::solidSkinPath(c), skins::solidColourBmp(c));
    }
    // 4: the colour button.
    const QPixmap colourNormal = embeddedPixmap(QStringLiteral("colour_button.png"));
    frame_->addFrameButton(QRect(465, 330, 30, 30), colourNormal,
                           embeddedPixmap(QStringLiteral("colour_button_hot.png")), colourNormal,
                           [this] { colourButtonClicked(); });

    back_ = new QPushButton(QStringLiteral("<"), this);
    back_->setGeometry(92, 136, 40, 168);
    forward_ = new QPushButton(QStringLiteral(">"), this);
    forward_->setGeometry(371, 135, 40, 168);
    for (QPushButton* b : {back_, forward_})
        b->setStyleSheet(
            QStringLiteral("QPushButton{font-size:18pt; font-weight:bold; color:white; border:none;"
                           " background:rgba(0,0,0,60); border-radius:4px;}"
                           "QPushButton:hover{background:rgba(0,0,0,110);}"));
    canvas_ = new SkinCanvas(this);
    canvas_->setGeometry(132, 136, 240, 168);
    canvas_->setCursor(Qt::PointingHandCursor);
    connect(back_, &QPushButton::clicked, this, [this] {
        carousel_.back();
        showEntry();
    });
    connect(forward_, &QPushButton::clicked, this, [this] {
        carousel_.forward();
        showEntry();
    });
    connect(canvas_, &SkinCanvas::released, this, &SkinWindow::clickCanvas);

    // 5-6: the carousel starts at its first picture.
    carousel_.open();
    // The first showEntry sets the arrows' visibility and the canvas picture before the dialog is
    // shown.
    showEntry();
}

void SkinWindow::showEntry() {
    back_->setVisible(carousel_.backVisible());
    forward_->setVisible(carousel_.forwardVisible());
    if (carousel_.showsPlaceholder()) {
        // The placeholder never carries the delete mark.
        canvas_->show(embeddedPixmap(QStringLiteral("skin_placeholder.jpg")), false);
        return;
    }
    canvas_->show(pixmapFromBytes(bytesOf(skins::readSkin(carousel_.shownPath()))),
                  carousel_.showsDeleteMark());
}

void SkinWindow::useSkinFile(const std::string& path) {
    // The main window re-applies its skin first, then this dialog's frame gets the file's bytes as
    // its background.
    if (main_) main_->applySkin();
    frame_->setFrameBackground(bytesOf(skins::readSkin(path)));
}

void SkinWindow::swatchClicked() {
    const int k = frame_->clickedFrameButton();
    // Button numbers 1 to N are treated as the N swatches, in the order they were added, so button
    // k selects colour k-1. Any other number, such as the colour button, is ignored here.
    if (k < 1 || k > int(skins::kSwatchColours.size())) return;
    const std::string path = skins::solidSkinPath(skins::kSwatchColours[std::size_t(k - 1)]);
    skins::setCurrentSkinPath(path);
    useSkinFile(path);
}

void SkinWindow::colourButtonClicked() {
    // An invalid colour means the picker was cancelled, or no picker is set, and nothing changes.
    const QColor colour = pickColour_ ? pickColour_() : QColor();
    if (!colour.isValid()) return;
    const std::uint32_t c = skins::colourValue(colour.red(), colour.green(), colour.blue());
    const std::string path = skins::solidSkinPath(c);
    // Unlike swatch colours, a picked colour's file is written only now, just before it becomes
    // the current skin.
    platform::writeFileAtomic(path, skins::solidColourBmp(c));
    skins::setCurrentSkinPath(path);
    useSkinFile(path);
}

void SkinWindow::sliderMoved(int position) {
    if (position > skins::kSliderCap) {
        // setValue emits valueChanged again with the cap, and that nested call updates the label
        // and opacity, so this call does nothing more.
        slider_->setValue(skins::kSliderCap);  // comes back here with the cap
        return;
    }
    percent_->setText(QString::fromStdString(skins::percentText(position)));
    const int opacity = skins::applySliderPosition(position);
    frame_->setFrameOpacity(opacity);
    // Both frames get the same opacity so the dialog and the main window stay in step while
    // dragging.
    if (main_) main_->frame().setFrameOpacity(opacity);
}

void SkinWindow::clickCanvas(int x, int y) {
    switch (carousel_.click(x, y)) {
        case skins::SkinCarousel::Click::Deleted:
            // The skin is re-applied only when the carousel reports that deleting changed the
            // current skin. The canvas is redrawn either way.
            if (carousel_.skinChanged()) useSkinFile(carousel_.shownPath());
            showEntry();
            break;
        case skins::SkinCarousel::Click::Chosen:
            useSkinFile(carousel_.shownPath());
            break;
        case skins::SkinCarousel::Click::AddRequested: {
            const QString file = pickFile_ ? pickFile_() : QString();
            if (file.isEmpty()) return;
            const std::string source = toUtf8Path(file);
            // A cancelled picker or a failed add leaves everything as it was.
            if (!carousel_.add(source)) return;
            showEntry();
            if (main_) main_->applySkin();
            // The background comes from the chosen source file rather than from the carousel's
            // shown path.
            frame_->setFrameBackground(bytesOf(skins::readSkin(source)));
            break;
        }
        case skins::SkinCarousel::Click::Nothing:
            break;
    }
}

}  // namespace langhe::ui
