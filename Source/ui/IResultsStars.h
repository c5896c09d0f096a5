#pragma once

// The results screen's star count as the results buttons read it. The results-screen stars
// component implements it; the buttons know it only through this view.
class IResultsStars {
public:
    virtual ~IResultsStars() = default;
    virtual int Stars() const = 0;
};
