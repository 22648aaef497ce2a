#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvanta"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Quorvanta"));
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
