/*
 * Holds the GLSL sources for meshes, quads and the sky, and builds programs from them. Compile
 * puts a version header and two shared chunks, one for waves and one for fog and sky, in front of
 * each stage's own text, so both stages compute the same swell and the same fog. What a mesh or
 * quad looks like is chosen at draw time by the uMode uniform, not by separate programs. A stage
 * or program that fails to build is logged and comes back as 0.
 */
#include "engine/render/GlShaders.h"

#include <epoxy/gl.h>

#include <string>

#include "engine/core/Log.h"

namespace salvo {
namespace {

// The sea's swell, shared by both stages: the vertex stage lifts finely cut water by it,
// the fragment stage takes its slope for the surface normal and finds the waterline on
// hulls with it. Its mean is 0, so the water transform's height stays the sea's height.
constexpr const char* kCommonWaves = R"(
uniform float uTime;
// x: the water's height, y: 1 when the camera is below it, z: 1 when the scene has water.
uniform vec4 uWater;
float WaveHeight(vec2 p, float t) {
  return 0.35 * sin(p.x * 0.21 + t * 1.3) + 0.25 * sin(p.y * 0.17 - t * 1.1 + p.x * 0.05) +
         0.12 * sin((p.x + p.y) * 0.43 + t * 2.1);
}
// The swell's slope (d/dx, d/dz), with ripples that fade out by `detail` (1 near, 0 far)
// so distant water does not shimmer from one pixel to the next.
vec2 WaveSlope(vec2 p, float t, float detail) {
  float a = p.x * 0.21 + t * 1.3, b = p.y * 0.17 - t * 1.1 + p.x * 0.05;
  float c = (p.x + p.y) * 0.43 + t * 2.1;
  vec2 g = vec2(0.35 * 0.21 * cos(a) + 0.25 * 0.05 * cos(b) + 0.12 * 0.43 * cos(c),
                0.25 * 0.17 * cos(b) + 0.12 * 0.43 * cos(c));
  if (detail <= 0.0) return g;
  float d = p.x * 1.7 - p.y * 0.9 + t * 2.9, e = p.x * 0.8 + p.y * 2.3 - t * 2.3;
  float f = p.x * 3.9 + p.y * 3.1 + t * 4.1;
  g += detail * (vec2(1.7, -0.9) * 0.05 * cos(d) + vec2(0.8, 2.3) * 0.035 * cos(e) +
                 vec2(3.9, 3.1) * 0.012 * cos(f));
  return g;
}
)";

// Lighting, fog and sky shared by the shaders (the quads take their fog per corner).
constexpr const char* kCommonFragment = R"(
uniform vec3 uCameraPos;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec4 uFog;
uniform vec3 uFogColor;
uniform int uMode;

uniform vec3 uSkyHorizon;
uniform vec3 uSkyZenith;
uniform vec3 uDeepColor;

bool Underwater() { return uWater.y > 0.5; }
float FogKeep(vec3 worldPos) {
  float d = distance(worldPos, uCameraPos);
  if (Underwater()) return exp(-d * 0.013);
  if (uFog.z < 0.5) return 1.0;
  return clamp((uFog.y - d) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
}
// The colour of the water between the camera and a point below the surface: lighter
// towards the surface and the sun, darker with depth. Every fragment under water pays
// for it, bubbles and all, so it stays a handful of multiplies.
vec3 DepthFogColor(vec3 dir, vec3 worldPos) {
  float depth = clamp((uWater.x - worldPos.y) * 0.025, 0.0, 1.0);
  float up = clamp(dir.y * 0.5 + 0.5, 0.0, 1.0);
  float sun = max(dot(dir, -uLightDir), 0.0);
  sun *= sun;
  return mix(uDeepColor * 0.55, uDeepColor * 1.25, up) * (1.0 - 0.35 * depth) +
         uLightColor * (0.12 * sun * sun);
}
vec3 ApplyFog(vec3 color, vec3 worldPos) {
  if (Underwater())
    return mix(DepthFogColor(normalize(worldPos - uCameraPos), worldPos), color,
               FogKeep(worldPos));
  return mix(uFogColor, color, FogKeep(worldPos));
}
vec3 SkyGradient(vec3 dir, vec3 horizon, vec3 zenith) {
  float t = clamp(dir.y, 0.0, 1.0);
  return mix(horizon, zenith, sqrt(t));
}
)";

// Attributes 4 to 8 are the per-instance matrix columns and colour, in the order the back end sets
// its pointers. Water is lifted before vWorldPos is written, so the fragment stage sees the moved
// surface. For outlines, clip space is 2 wide across the viewport: 3 pixels on 1200 make 2 * 3 /
// 1200 = 0.005, and multiplying by w cancels the perspective divide that follows. A normal
// pointing straight along the view has no screen direction and leaves its vertex in place.
constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec3 aOutlineNormal;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in vec4 aInstanceColor;
uniform mat4 uViewProj;
uniform int uWaves;
uniform int uOutline;
uniform float uOutlinePixels;
uniform vec2 uViewport;
out vec3 vWorldPos;
out vec2 vUv;
out vec4 vInstanceColor;
out float vWave;

void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vWave = 0.0;
  if (uWaves == 1) {
    vWave = WaveHeight(world.xz, uTime);
    world.y += vWave;
  }
  vWorldPos = world.xyz;
  vUv = aUv;
  vInstanceColor = aInstanceColor;
  gl_Position = uViewProj * world;
  if (uOutline == 1) {
    // Push the hull outwards by a fixed number of pixels, whatever the distance.
    vec4 clipNormal = uViewProj * vec4(normalize(mat3(model) * aOutlineNormal), 0.0);
    float len = length(clipNormal.xy);
    if (len > 1e-6)
      gl_Position.xy += clipNormal.xy / len * (2.0 * uOutlinePixels / uViewport) * gl_Position.w;
  }
}
)";

// The numbers compared with uMode are ShaderMode values cast to int by the back end, so enum and
// shaders must change together. Foam is looked for only within 1.2 of the sea's height: the swell
// reaches at most 0.35 + 0.25 + 0.12 = 0.72 and the foam band 0.22 + 0.18 = 0.4, together 1.12.
// Caustics and foam fade to nothing at the distances where their tests stop, so no edge shows.
// Mode 2 fades its alpha with fog, because mixing in the fog colour would add that colour to the
// picture again.
constexpr const char* kMeshFragment = R"(
in vec3 vWorldPos;
in vec2 vUv;
in vec4 vInstanceColor;
in float vWave;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec4 uSecondary;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;

void main() {
  if (uMode == 6) {
    fragColor = vInstanceColor;
    return;
  }
  vec3 toCamera = uCameraPos - vWorldPos;
  if (uMode == 5) {
    fragColor = vec4(SkyGradient(normalize(-toCamera), uColor.rgb, uSecondary.rgb), 1.0);
    return;
  }
  // One normal per face from the screen-space slope of the surface: the low-poly look.
  vec3 n = normalize(cross(dFdx(vWorldPos), dFdy(vWorldPos)));
  if (dot(n, toCamera) < 0.0) n = -n;
  vec3 view = normalize(toCamera);
  float diffuse = max(dot(n, -uLightDir), 0.0);
  vec4 albedo = uColor * texture(uTexture, vUv);
  vec3 rgb;
  float alpha = albedo.a;
  float distanceToCamera = length(toCamera);
  if (uMode == 0) {
    if (uWater.z > 0.5 && vWorldPos.y < uWater.x - 0.5 && n.y > 0.6) {
      // The seabed: sand ripples across the slope, and moving light from the waves above.
      albedo.rgb *= 0.91 + 0.09 * sin(dot(vWorldPos.xz, vec2(1.3, 0.45)));
      if (distanceToCamera < 45.0) {
        vec2 q = vWorldPos.xz * 0.35;
        float caustic = abs(sin(q.x + q.y * 0.4 + uTime * 0.9) * sin(q.y * 1.1 - q.x * 0.3 - uTime * 0.7));
        diffuse += 0.45 * caustic * caustic * caustic * (1.0 - distanceToCamera / 45.0);
      }
    }
    rgb = albedo.rgb * (uAmbient + uLightColor * diffuse) + uEmission;
    if (uWater.z > 0.5 && !Underwater() && abs(vWorldPos.y - uWater.x) < 1.2 &&
        distanceToCamera < 220.0) {
      // Foam where a hull or a shore meets the moving water.
      float line = uWater.x + WaveHeight(vWorldPos.xz, uTime);
      float above = vWorldPos.y - line;
      float churn = 0.5 + 0.5 * sin(vWorldPos.x * 3.1 + vWorldPos.z * 2.3 + uTime * 3.0);
      float foam = (1.0 - smoothstep(0.0, 0.22 + 0.18 * churn, abs(above))) *
                   clamp(1.0 - distanceToCamera / 220.0, 0.0, 1.0);
      rgb = mix(rgb, vec3(0.94, 0.97, 1.0) * (uAmbient + uLightColor * 0.75), foam * 0.85);
    }
  } else if (uMode == 3) {
    // The swell's own normal, for a flat or finely cut surface alike.
    float detail = clamp(1.0 - distanceToCamera / 40.0, 0.0, 1.0);
    float far = clamp(distanceToCamera / 260.0, 0.0, 1.0);
    // Far swell flattens: seen edge on, its crests would band the water into stripes.
    vec2 slope = WaveSlope(vWorldPos.xz, uTime, detail) * (1.0 - 0.75 * sqrt(far));
    vec3 wn = normalize(vec3(-slope.x, 1.0, -slope.y));
    float wave = WaveHeight(vWorldPos.xz, uTime);
    // Deep water looking down, the lighter surface colour on crests, towards the horizon.
    float facing = clamp(dot(wn, view), 0.0, 1.0);
    vec3 deep = mix(albedo.rgb * 0.62, albedo.rgb, clamp(0.5 + wave, 0.0, 1.0));
    vec3 body = mix(deep, uSecondary.rgb, far * 0.6) * (uAmbient + uLightColor * 0.6);
    vec3 sky = SkyGradient(reflect(-view, wn), uSkyHorizon, uSkyZenith);
    float fresnel = 0.04 + 0.96 * pow(1.0 - facing, 5.0);
    rgb = mix(body, sky, clamp(fresnel * 0.9, 0.0, 0.85));
    // The sun: a hard glint and a broad sheen.
    vec3 halfway = normalize(view - uLightDir);
    float nh = max(dot(wn, halfway), 0.0);
    rgb += uLightColor * (pow(nh, 420.0) * 1.6 + pow(nh, 60.0) * 0.18);
    // Specks of white on the steepest near crests.
    if (detail > 0.0) {
      float crest =
          smoothstep(0.5, 0.62, wave + 0.08 * sin(vWorldPos.x * 2.7 + vWorldPos.z * 1.9));
      rgb = mix(rgb, vec3(0.92, 0.96, 1.0), crest * detail * 0.35);
    }
    rgb += uEmission;
  } else if (uMode == 4) {
    // The surface seen from below: the bright sky through a shimmering window overhead,
    // the water's own deep colour mirrored back outside it.
    float detail = clamp(1.0 - distanceToCamera / 70.0, 0.0, 1.0);
    vec2 slope = WaveSlope(vWorldPos.xz, uTime, detail);
    vec3 wn = normalize(vec3(slope.x, -1.0, slope.y));
    float up = clamp(dot(wn, view), 0.0, 1.0);
    float window = smoothstep(0.55, 0.85, up);
    vec3 inside = mix(uSkyHorizon, vec3(1.0), 0.35) * 1.1;
    vec3 mirrored = uDeepColor * (0.8 + 0.3 * up);
    rgb = mix(mirrored, inside, window);
    float sun = pow(max(dot(-view, -uLightDir), 0.0), 24.0);
    rgb += uLightColor * sun * 0.6 + uEmission;
  } else {
    rgb = albedo.rgb + uEmission;
  }
  if (uMode == 2) {
    fragColor = vec4(rgb, alpha * FogKeep(vWorldPos));
    return;
  }
  fragColor = vec4(ApplyFog(rgb, vWorldPos), alpha);
}
)";

// Corners arrive already in world space, or in pixels for the interface, so there is no model
// matrix. The inputs follow the order of GlQuadStream's Vertex: position, uv, colour, local. An
// alpha of 1 in vFog means that fog takes nothing away.
constexpr const char* kQuadVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
uniform mat4 uViewProj;
out vec3 vWorldPos;
out vec2 vUv;
out vec4 vColor;
// Centroid: with multisampling a pixel on a quad's edge is shaded where the quad covers it,
// so the fill test below never discards the covered samples of a quad's right edge (which
// showed as a seam between abutting slices of a panel).
centroid out vec2 vLocal;
out vec4 vFog;  // fog colour and how much of the quad's own colour stays
void main() {
  vWorldPos = aPosition;
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  // Quads are small: their fog per corner looks the same as per pixel, for a fraction of it.
  vFog = vec4(Underwater() ? DepthFogColor(normalize(aPosition - uCameraPos), aPosition)
                           : uFogColor,
              FogKeep(aPosition));
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// A uFill of 0.25 keeps the left quarter of the quad and 1 keeps all of it. For a distance field,
// a texture alpha that changes by 0.1 per pixel gives w = 0.07 and a ramp from 0.43 to 0.57; the
// lower limit on w keeps the two ends of smoothstep apart where alpha is flat. The texture's own
// colour is dropped there, leaving the quad's and the material's. Mode 7 skips fog, and mode 2
// fades by alpha as meshes do.
constexpr const char* kQuadFragment = R"(
in vec3 vWorldPos;
in vec2 vUv;
in vec4 vColor;
centroid in vec2 vLocal;
in vec4 vFog;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uFill;
uniform sampler2D uTexture;
uniform int uDistanceField;
layout(location = 0) out vec4 fragColor;
void main() {
  if (vLocal.x > uFill) discard;
  vec4 t = texture(uTexture, vUv);
  if (uDistanceField == 1) {
    // Alpha is the distance to the edge (0.5 on it): a ramp about one screen pixel wide
    // across the edge, whatever the magnification.
    float w = max(fwidth(t.a) * 0.7, 1e-4);
    t = vec4(1.0, 1.0, 1.0, smoothstep(0.5 - w, 0.5 + w, t.a));
  }
  vec4 c = t * vColor * uColor;
  c.rgb += uEmission;
  if (uMode == 7) {
    fragColor = c;
  } else if (uMode == 2) {
    fragColor = vec4(c.rgb, c.a * vFog.a);
  } else {
    fragColor = vec4(mix(vFog.rgb, c.rgb, vFog.a), c.a);
  }
}
)";

// Vertex numbers 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1, 3). The screen's square
// from -1 to 1 lies wholly inside that triangle, so no vertex buffer is needed and no diagonal
// seam can appear.
constexpr const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
  // One triangle that covers the screen, at the far plane.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Carries the pixel back to a point on the far plane; the direction from the camera to it picks
// the sky's colour. Under water the sky becomes fog seen 200 units along that direction. Depth
// darkening is full at 40 units below the surface (40 * 0.025 = 1), so a camera 10 down looking
// along dir.y = -0.2 ends 50 down and gets the darkest shade.
constexpr const char* kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec4 uColor;
uniform vec4 uSecondary;
layout(location = 0) out vec4 fragColor;
void main() {
  vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - uCameraPos);
  if (Underwater()) {
    fragColor = vec4(DepthFogColor(dir, uCameraPos + dir * 200.0), 1.0);
    return;
  }
  fragColor = vec4(SkyGradient(dir, uColor.rgb, uSecondary.rgb), 1.0);
}
)";

// Returns a shader the caller has to delete, or 0 once the error is logged. GL copies the source
// during glShaderSource, so the string need not outlive this call.
GLuint CompileStage(GLenum stage, const std::string& source) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    // A longer log is cut to fit; GL ends it with a zero within the given size.
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    LogError(std::string("shader does not compile: ") + log);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

// The six getters return string constants that live as long as the program, so callers neither
// copy nor free them. Each is only the tail of a shader and compiles only with what Compile puts
// in front.
const char* GlShaders::MeshVertex() {
  return kMeshVertex;
}
const char* GlShaders::MeshFragment() {
  return kMeshFragment;
}
const char* GlShaders::QuadVertex() {
  return kQuadVertex;
}
const char* GlShaders::QuadFragment() {
  return kQuadFragment;
}
const char* GlShaders::SkyVertex() {
  return kSkyVertex;
}
const char* GlShaders::SkyFragment() {
  return kSkyFragment;
}

// Returns a linked program that the caller owns and deletes, or 0. Needs the GL context current,
// and gles has to match that context, since the two dialects do not accept each other's header.
std::uint32_t GlShaders::Compile(const char* vertex, const char* fragment, bool gles) {
  // The version line must come before everything else in a shader. GLES gives fragment shaders no
  // default float precision and a lower one for int than vertex shaders have; uniforms such as
  // uMode are declared in both stages and must agree in precision to link, so both are set to
  // highp.
  const std::string header = gles
                                 ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                 : "#version 330 core\n";
  // The wave chunk goes first because the fog functions read uWater, which it declares. The fog
  // chunk is also needed in the vertex stage, where quads compute their fog per corner.
  const GLuint vs =
      CompileStage(GL_VERTEX_SHADER, header + kCommonWaves + kCommonFragment + vertex);
  const GLuint fs =
      CompileStage(GL_FRAGMENT_SHADER, header + kCommonWaves + kCommonFragment + fragment);
  // Both stages are compiled before this test, so one run logs the errors of both. Deleting 0 does
  // nothing, so whichever stage did compile is freed.
  if (vs == 0 || fs == 0) {
    glDeleteShader(vs);
    glDeleteShader(fs);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // An attached shader is only marked for deletion and goes away with its program, so nothing but
  // the program is left to free on either path below.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  // Linking can fail even though both stages compile, for instance when an input of the fragment
  // stage has no matching output in the vertex stage.
  if (ok != GL_TRUE) {
    char log[2048] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    LogError(std::string("shader program does not link: ") + log);
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

}  // namespace salvo
