/* The browser benchmark's floor without a toolkit: once started, one frame of the
   game's size and colour drawn on the page's canvas through the HTML5 canvas API. */
#include <emscripten.h>

EM_JS(void, draw_frame, (int width, int height), {
  var context = document.getElementById("canvas").getContext("2d");
  context.fillStyle = "#008000";
  context.fillRect(0, 0, width, height);
})

int main(void) {
  draw_frame(447, 351);
  return 0;
}
