#include "engine/render/GlShaders.h"

#include <epoxy/gl.h>

#include <string>

#include "engine/core/Log.h"

namespace salvo {
namespace {

// Lighting, fog and sky shared by the fragment shaders.
constexpr const char* kCommonFragment = R"(
uniform vec3 uCameraPos;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec4 uFog;
uniform vec3 uFogColor;
uniform int uMode;

float FogKeep(vec3 worldPos) {
  if (uFog.z < 0.5) return 1.0;
  float d = distance(worldPos, uCameraPos);
  return clamp((uFog.y - d) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
}
vec3 ApplyFog(vec3 color, vec3 worldPos) {
  return mix(uFogColor, color, FogKeep(worldPos));
}
vec3 SkyGradient(vec3 dir, vec3 horizon, vec3 zenith) {
  float t = clamp(dir.y, 0.0, 1.0);
  return mix(horizon, zenith, sqrt(t));
}
)";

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
uniform float uTime;
uniform int uWaves;
uniform int uOutline;
uniform float uOutlinePixels;
uniform vec2 uViewport;
out vec3 vWorldPos;
out vec2 vUv;
out vec4 vInstanceColor;
out float vWave;

float WaveHeight(vec2 p, float t) {
  return 0.35 * sin(p.x * 0.21 + t * 1.3) + 0.25 * sin(p.y * 0.17 - t * 1.1 + p.x * 0.05) +
         0.12 * sin((p.x + p.y) * 0.43 + t * 2.1);
}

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
  if (uMode == 0) {
    rgb = albedo.rgb * (uAmbient + uLightColor * diffuse) + uEmission;
  } else if (uMode == 3) {
    // Crests take the surface colour, troughs and far water the deep tint.
    float crest = clamp(0.5 + vWave * 1.1, 0.0, 1.0);
    float far = clamp(length(toCamera) / 180.0, 0.0, 1.0);
    vec3 base = mix(uSecondary.rgb, albedo.rgb, crest * (1.0 - 0.5 * far));
    float fresnel = pow(1.0 - clamp(dot(n, view), 0.0, 1.0), 3.0);
    float specular = pow(max(dot(reflect(uLightDir, n), view), 0.0), 48.0);
    rgb = base * (uAmbient + uLightColor * (0.35 + 0.65 * diffuse)) + uLightColor * specular * 0.6;
    rgb = mix(rgb, albedo.rgb * 1.25, fresnel * 0.4) + uEmission;
  } else if (uMode == 4) {
    // The surface seen from below: bright where looking straight up, deep tint elsewhere.
    float up = pow(clamp(dot(n, view), 0.0, 1.0), 2.0);
    rgb = mix(uSecondary.rgb * 0.6, albedo.rgb, up) * (uAmbient + uLightColor * 0.5) + uEmission;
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
void main() {
  vWorldPos = aPosition;
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

constexpr const char* kQuadFragment = R"(
in vec3 vWorldPos;
in vec2 vUv;
in vec4 vColor;
centroid in vec2 vLocal;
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
    fragColor = vec4(c.rgb, c.a * FogKeep(vWorldPos));
  } else {
    fragColor = vec4(ApplyFog(c.rgb, vWorldPos), c.a);
  }
}
)";

constexpr const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
  // One triangle that covers the screen, at the far plane.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

constexpr const char* kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec4 uColor;
uniform vec4 uSecondary;
layout(location = 0) out vec4 fragColor;
void main() {
  vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - uCameraPos);
  fragColor = vec4(SkyGradient(dir, uColor.rgb, uSecondary.rgb), 1.0);
}
)";

GLuint CompileStage(GLenum stage, const std::string& source) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    LogError(std::string("shader does not compile: ") + log);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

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

std::uint32_t GlShaders::Compile(const char* vertex, const char* fragment, bool gles) {
  const std::string header = gles
                                 ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                 : "#version 330 core\n";
  const GLuint vs = CompileStage(GL_VERTEX_SHADER, header + vertex);
  const GLuint fs = CompileStage(GL_FRAGMENT_SHADER, header + kCommonFragment + fragment);
  if (vs == 0 || fs == 0) {
    glDeleteShader(vs);
    glDeleteShader(fs);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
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
