/*
 * Shows the progress banner of an Lbf_CtrlDisplay as a tool window: labels bound to LblCtrol, a
 * spinning animation and a cancel button bound to CmdDisplayCancelar. The form drives the view
 * through two callbacks that the constructor sets and the destructor clears. alCambiar brings the
 * title, stacking and visibility in line, at once when visibility or stacking differ, and through
 * SigueModelo otherwise. alCambiarCuadro only schedules a redraw of the animation.
 * RegistraVistaCartel gives the form a factory that builds one view for each form.
 */
#include "VistaCartel.h"

#include "Cartel.h"
#include "Enlaces.h"
#include "Grilla.h"
#include "ReportaError.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <cmath>

namespace {

int Px(int twips) {
    return TwipsAPixeles(twips);
}

// The animation: twelve spokes around a centre, the frame's spoke dark and the ones behind it
// fading, so that the frames 1 to 12 turn once.
class Animacion : public QWidget {
public:
    Animacion(const Lbf_CtrlDisplay& form, QWidget* padre) : QWidget(padre), form_(form) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double lado = std::min(width(), height());
        p.translate(width() / 2.0, height() / 2.0);
        const int cuadros = Lbf_CtrlDisplay::Cuadros;
        for (int i = 0; i < cuadros; ++i) {
            // Counts how many frames spoke i lies behind the current one. With Image1() = 3, spoke
            // 2 gets 0 (the darkest) and spoke 3 gets 11 (the faintest).
            const int atras = (form_.Image1() - 1 - i + cuadros) % cuadros;
            QColor color = palette().color(QPalette::WindowText);
            // The alpha falls linearly from 1.0 at 0 frames behind to 0.2 at 11 frames behind.
            color.setAlphaF(static_cast<float>(1.0 - 0.8 * atras / (cuadros - 1)));
            p.setPen(QPen(color, lado / 12, Qt::SolidLine, Qt::RoundCap));
            const double angulo = 2 * M_PI * i / cuadros;
            // Each spoke runs from 20% to 42% of the shorter side out from the centre, and angle 0
            // points up, hence the negated cosine.
            p.drawLine(QPointF(std::sin(angulo), -std::cos(angulo)) * lado * 0.2,
                       QPointF(std::sin(angulo), -std::cos(angulo)) * lado * 0.42);
        }
    }

private:
    const Lbf_CtrlDisplay& form_;
};

} // namespace

VistaCartel::VistaCartel(Lbf_CtrlDisplay& form) : QWidget(nullptr, Qt::Tool), form_(form) {
    setFixedSize(Px(7845), Px(2970));
    // Maps Opacidad, a value on a 0 to 255 scale, to Qt's 0.0 to 1.0 range.
    setWindowOpacity(Lbf_CtrlDisplay::Opacidad / 255.0);
    QFont negrita = font();
    negrita.setPointSize(12);
    negrita.setBold(true);
    const int tops[] = {240, 600, 960};
    for (size_t i = 0; i < form.LblCtrol.size(); ++i) {
        auto* l = new QLabel(this);
        l->setFont(negrita);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        l->setGeometry(0, Px(tops[i]), Px(7815), Px(255) + 6);
        EnlazaEtiqueta(form.LblCtrol[i], l);
    }
    animacion_ = new Animacion(form, this);
    animacion_->setGeometry(Px(3480), Px(1320), Px(1095), Px(975));
    auto* cancelar = new QPushButton(this);
    cancelar->setGeometry(Px(3120), Px(2400), Px(1695), Px(375));
    EnlazaBoton(form.CmdDisplayCancelar, cancelar);
    connect(cancelar, &QPushButton::clicked, this, [this] {
        Resguarda(QStringLiteral("CmdDisplayCancelar_Click"), [this] { form_.CmdDisplayCancelar_Click(); });
    });
    // Centres the window on the primary screen's available area, and leaves it where it is when
    // there is no screen.
    if (const QScreen* pantalla = QGuiApplication::primaryScreen())
        move(pantalla->availableGeometry().center() - rect().center());
    form_.alCambiar = [this] {
        const bool apilado = form_.SiempreVisible() != bool(windowFlags() & Qt::WindowStaysOnTopHint);
        if (form_.Visible() != isVisible() || apilado)
            Sigue();
        else
            SigueModelo(this, pendiente_, [this] { Sigue(); });
    };
    // A tick of the timer redraws the animation alone, when the event loop gets to it.
    form_.alCambiarCuadro = [this] { animacion_->update(); };
    Sigue();
}

VistaCartel::~VistaCartel() {
    // Cleared so that the form never calls into a view that has been destroyed.
    form_.alCambiar = nullptr;
    form_.alCambiarCuadro = nullptr;
}

void VistaCartel::Sigue() {
    setWindowTitle(form_.Caption());
    // Only the stacking changes: the window keeps its place and size.
    if (form_.SiempreVisible() != bool(windowFlags() & Qt::WindowStaysOnTopHint)) {
        const QRect lugar = geometry();
        setWindowFlag(Qt::WindowStaysOnTopHint, form_.SiempreVisible());
        setGeometry(lugar);
    }
    // Changing the window flags hides the widget, so this test also shows the window again when
    // the form wants it visible.
    if (form_.Visible() != isVisible())
        setVisible(form_.Visible());
    difiere_.Pon(isVisible());
    animacion_->update();
    // repaint() paints at once instead of queueing the paint, so the banner is up to date before
    // the event loop runs again.
    if (isVisible())
        repaint();
}

void RegistraVistaCartel() {
    Lbf_CtrlDisplay::RegistraVista(
        [](Lbf_CtrlDisplay& f) -> std::unique_ptr<QObject> { return std::make_unique<VistaCartel>(f); });
}
