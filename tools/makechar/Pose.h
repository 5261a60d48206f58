#ifndef BRIVOLAN_TOOLS_MAKECHAR_POSE_H_
#define BRIVOLAN_TOOLS_MAKECHAR_POSE_H_

// One drawn moment of a character. Lengths are pixels in the character's own frame:
// x to the right of the centre line, y up from the ground is negative.
struct TPose {
  double Scale = 1, Alpha = 1;          // showing and hiding
  double Dy = 0;                        // the whole body up (negative) or down
  double Squash = 0;                    // >0 wider and lower, <0 stretched
  double Lean = 0;                      // radians, about the feet
  double HeadTilt = 0;                  // radians, about the neck
  double HeadDrop = 0;                  // pixels the head sinks (nod, slump)
  double LookX = 0, LookY = 0;          // pupils, -1 to 1
  double Lid = 0;                       // 0 open, 1 shut
  double Brow = 0;                      // -1 sad, 0 calm, 1 raised
  double Smile = 0.6;                   // -1 frown to 1 smile
  double MouthOpen = 0;                 // 0 shut to 1 wide
  double Dots = 0;                      // thought dots shown, 0 to 3
  double Question = 0;                  // question mark, 0 to 1
  double Sparkle = 0;                   // stars of joy, 0 to 1
  double Sweat = 0;                     // a drop of dismay, 0 to 1
  double Book = 0;                      // a book held to read, 0 to 1
  double LX = -24, LY = -27;            // screen-left hand
  double RX = 24, RY = -27;             // screen-right hand
  double LElbowLow = 0, RElbowLow = 0;  // >0.5: elbow below the line shoulder-hand
};

inline double Mix(double a, double b, double t) { return a + (b - a) * t; }

inline TPose Mix(const TPose& a, const TPose& b, double t) {
  TPose p;
#define MIX(f) p.f = Mix(a.f, b.f, t)
  MIX(Scale);
  MIX(Alpha);
  MIX(Dy);
  MIX(Squash);
  MIX(Lean);
  MIX(HeadTilt);
  MIX(HeadDrop);
  MIX(LookX);
  MIX(LookY);
  MIX(Lid);
  MIX(Brow);
  MIX(Smile);
  MIX(MouthOpen);
  MIX(Dots);
  MIX(Question);
  MIX(Sparkle);
  MIX(Sweat);
  MIX(Book);
  MIX(LX);
  MIX(LY);
  MIX(RX);
  MIX(RY);
#undef MIX
  p.LElbowLow = t < 0.5 ? a.LElbowLow : b.LElbowLow;
  p.RElbowLow = t < 0.5 ? a.RElbowLow : b.RElbowLow;
  return p;
}

#endif  // BRIVOLAN_TOOLS_MAKECHAR_POSE_H_
