/*
 * Builds coordinate pairs whose values are finite, and turns them to and from text. Numbers and
 * texts both end in make, so the range rules live in one place. The fields are public, and a later
 * direct assignment skips those rules.
 */
#include "common/models/coordinate_pair.h"

#include "helper/number_text.h"

#include <algorithm>
#include <cmath>

namespace {

double finiteOrZero(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

double textNumber(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? value : 0.0;
}

} // namespace

CoordinatePair CoordinatePair::make(double latitude, double longitude)
{
    CoordinatePair pair;
    // NaN has to go first, because clamp would let it through.
    pair.latitude = std::clamp(finiteOrZero(latitude), -90.0, 90.0);
    double lng = finiteOrZero(longitude);
    // Values already in range skip the arithmetic and keep their exact bits. For -190 the sum is
    // -10, fmod keeps the sign, adding 360 gives 350, and the result is 170.
    if (lng < -180.0 || lng >= 180.0) {
        double remainder = std::fmod(lng + 180.0, 360.0);
        if (remainder < 0)
            remainder += 360.0;
        lng = remainder - 180.0;
    }
    pair.longitude = lng;
    return pair;
}

CoordinatePair CoordinatePair::fromText(const QString &latitude, const QString &longitude)
{
    return make(textNumber(latitude), textNumber(longitude));
}

QString CoordinatePair::latitudeText() const
{
    return NumberText::plain(latitude);
}

QString CoordinatePair::longitudeText() const
{
    return NumberText::plain(longitude);
}
