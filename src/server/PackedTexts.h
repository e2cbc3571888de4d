#pragma once
// The text assets packed into the program when it is built (content/text/), so that an
// installed game reads them without its source folder.
class PackedTexts {
 public:
  // content/text/IDFA_Localized.json: the tracking prompt's texts.
  static const char* IdfaLocalized();
};
