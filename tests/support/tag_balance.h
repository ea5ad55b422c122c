// A structural check of an HTML page: every element that has an end tag is closed, in the
// order it was opened, and no end tag stands without its element.
#pragma once

#include <string>
#include <string_view>

namespace tessaly::test {

// Empty when the page's tags balance; otherwise what is wrong first, with the tag's offset.
// Elements without end tags (BR, HR, META, IMG, P as a separator and the like) are passed
// over, and so are comments and declarations. Tag names are compared without regard to case.
std::string TagBalanceProblem(std::string_view html);
// The same for an HTML5 page, in which every P is closed too.
std::string Html5TagBalanceProblem(std::string_view html);

}  // namespace tessaly::test
