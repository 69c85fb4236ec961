#pragma once

class CFastPlane;

// Stand-in, waiting for the config screen that the title menu opens: until it is built the
// screen closes on the frame it opens, so the title's config item leads straight back to the
// menu. The game's title screens hand the config calls here; the config screen takes them
// over and deletes this class.
class CTaviskSTGFrontEndStandIn {
  public:
    bool HasConfig() const { return config; }
    void CreateConfig() { config = true; }
    bool UpdateConfig(CFastPlane*) { return true; }
    void DeleteConfig() { config = false; }

  private:
    bool config = false;
};
