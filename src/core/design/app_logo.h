#pragma once
// The application's logo, drawn from the vector asset shipped in the resources.
#include <QImage>
#include <QString>

namespace kx {

// The resource the logo is drawn from.
QString appLogoResource();
// The logo rendered square at `pixels` × `pixels` on transparency; null when the
// asset is missing or cannot be read.
QImage appLogoImage(int pixels);

}  // namespace kx
