#include "eval/ui/element_window.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include "chars/lookup.h"
#include "shell/text_boundary.h"

namespace langhe::ui {

ElementWindow::ElementWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("汉字五行"));
    setFixedSize(306, 152);
    setModal(true);

    auto* prompt = new QLabel(QStringLiteral("请输入要查询的字："), this);
    prompt->setGeometry(12, 12, 130, 22);
    input_ = new QLineEdit(this);
    input_->setGeometry(140, 11, 44, 24);
    input_->setAlignment(Qt::AlignCenter);
    auto* label = new QLabel(QStringLiteral("五行属性："), this);
    label->setGeometry(196, 12, 70, 22);
    result_ = new QLabel(this);
    result_->setGeometry(262, 10, 36, 26);
    result_->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: bold; color: #c0392b;"));

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(8, 44, 290, 4);

    auto* question = new QLabel(QStringLiteral("什么是五行?"), this);
    question->setGeometry(12, 52, 280, 18);
    auto* answer = new QLabel(
        QStringLiteral(
            "答：五行指水、火、木、金、土。五行学说认为，五行是构成宇宙的基本物质元素，"
            "宇宙间各种物质都可以按照这五种基本物质的属性来归类，五行之间存在着一定的联系。"),
        this);
    answer->setWordWrap(true);
    answer->setGeometry(12, 70, 284, 78);
    answer->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    connect(input_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.isEmpty()) {
            result_->clear();
            return;
        }
        result_->setText(fromGbk(ElementOf(toGbk(text))));
    });
}

}  // namespace langhe::ui
