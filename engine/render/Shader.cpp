/*
 * Compiles and links GLSL programs and feeds them uniforms. Find goes through a by-name cache that
 * owns the programs and builds missing ones from disk with FromSource, whose results otherwise
 * belong to the caller. Global values live in a separate map and reach a program only when
 * ApplyGlobals copies them in. Since uniform calls act on the program in use, Use must come before
 * Set or ApplyGlobals.
 */
#include "engine/render/Shader.h"

#include <epoxy/gl.h>

#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/data/Resources.h"

namespace engine {

namespace {

std::map<std::string, std::unique_ptr<Shader>, std::less<>>& Cache() {
  static std::map<std::string, std::unique_ptr<Shader>, std::less<>> cache;
  return cache;
}

std::map<std::string, ShaderValue, std::less<>>& Globals() {
  static std::map<std::string, ShaderValue, std::less<>> globals;
  return globals;
}

std::string ShaderDir() { return Resources::ProgramRoot() + "/shaders/"; }

bool ReadText(const std::string& path, std::string& out) {
  std::ifstream in(path);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

// Returns 0 on failure, which GL never uses for a valid shader, with the driver's log in error,
// cut to 2047 characters. On success the caller owns the returned id.
uint32_t Compile(GLenum kind, const std::string& source, std::string& error) {
  GLuint id = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(id, 1, &text, nullptr);
  glCompileShader(id);
  GLint ok = 0;
  glGetShaderiv(id, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(id, sizeof log, nullptr, log);
    error = log;
    glDeleteShader(id);
    return 0;
  }
  return id;
}

}  // namespace

Shader::~Shader() {
  if (_program) glDeleteProgram(_program);
}

std::unique_ptr<Shader> Shader::FromSource(std::string name, const std::string& vertex,
                                           const std::string& fragment, std::string& error) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
  if (!vs) {
    error = "vertex shader: " + error;
    return nullptr;
  }
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
  if (!fs) {
    glDeleteShader(vs);
    error = "fragment shader: " + error;
    return nullptr;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  // Attribute slots shared by every mesh: see the renderer's vertex layout.
  glBindAttribLocation(program, 0, "a_position");
  glBindAttribLocation(program, 1, "a_normal");
  glBindAttribLocation(program, 2, "a_color");
  glBindAttribLocation(program, 3, "a_uv");
  // Attribute bindings take effect only at link time, so they have to be set before this call.
  glLinkProgram(program);
  // Attached shader objects are only flagged for deletion here and go away with the program, so
  // neither the success nor the failure path below has to free them.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    error = std::string("link: ") + log;
    glDeleteProgram(program);
    return nullptr;
  }
  std::unique_ptr<Shader> shader(new Shader());
  shader->_name = std::move(name);
  shader->_program = program;
  return shader;
}

// The returned pointer is borrowed from the cache and stays valid until ReleaseAll. A cached null
// comes back as null without another try, so a corrected source file is picked up only after
// ReleaseAll.
Shader* Shader::Find(std::string_view name) {
  auto& cache = Cache();
  if (auto it = cache.find(name); it != cache.end()) return it->second.get();
  const std::string base = ShaderDir() + std::string(name);
  std::string vertex, fragment, error;
  std::unique_ptr<Shader> shader;
  if (!ReadText(base + ".vert", vertex) || !ReadText(base + ".frag", fragment)) {
    Log::Error("Shader '{}': cannot read {}.vert / .frag", name, base);
  } else {
    shader = FromSource(std::string(name), vertex, fragment, error);
    if (!shader) Log::Error("Shader '{}': {}", name, error);
  }
  // A failed shader is remembered as missing so the error is logged once, not every frame.
  Shader* raw = shader.get();
  cache.emplace(std::string(name), std::move(shader));
  return raw;
}

// Destroying the entries calls glDeleteProgram, so the context must still be current here. Every
// pointer handed out by Find dangles afterwards; the global values are kept.
void Shader::ReleaseAll() { Cache().clear(); }

void Shader::SetGlobal(std::string_view name, ShaderValue value) {
  auto& g = Globals();
  if (auto it = g.find(name); it != g.end())
    it->second = value;
  else
    g.emplace(std::string(name), value);
}

const ShaderValue* Shader::GetGlobal(std::string_view name) {
  auto& g = Globals();
  auto it = g.find(name);
  return it == g.end() ? nullptr : &it->second;
}

void Shader::Use() const { glUseProgram(_program); }

// A name the program lacks, or one the linker dropped as unused, gives -1, and that is cached too,
// so the driver is asked once per name. The copy to std::string supplies the terminating null that
// a string_view may not have.
int Shader::Location(std::string_view uniform) {
  if (auto it = _locations.find(uniform); it != _locations.end()) return it->second;
  const int loc = glGetUniformLocation(_program, std::string(uniform).c_str());
  _locations.emplace(std::string(uniform), loc);
  return loc;
}

void Shader::Set(std::string_view uniform, const ShaderValue& value) {
  const int loc = Location(uniform);
  // Values without a matching uniform are skipped silently, which lets ApplyGlobals offer every
  // global to every program.
  if (loc < 0) return;
  std::visit(
      [loc](const auto& v) {
        using V = std::decay_t<decltype(v)>;
        // The variant's type picks the GL call, so it must match the uniform's declaration: an int
        // given to a float uniform is a GL error and leaves the old value.
        if constexpr (std::is_same_v<V, float>) glUniform1f(loc, v);
        else if constexpr (std::is_same_v<V, int>) glUniform1i(loc, v);
        else if constexpr (std::is_same_v<V, Vector2>) glUniform2f(loc, v.x, v.y);
        else if constexpr (std::is_same_v<V, Vector3>) glUniform3f(loc, v.x, v.y, v.z);
        else if constexpr (std::is_same_v<V, Vector4>) glUniform4f(loc, v.x, v.y, v.z, v.w);
        else if constexpr (std::is_same_v<V, Color>) glUniform4f(loc, v.r, v.g, v.b, v.a);
        else if constexpr (std::is_same_v<V, Matrix4x4>) glUniformMatrix4fv(loc, 1, GL_FALSE, v.data());
      },
      value);
}

void Shader::ApplyGlobals() {
  for (const auto& [name, value] : Globals()) Set(name, value);
}

}  // namespace engine
