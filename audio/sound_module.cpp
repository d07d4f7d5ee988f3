// sound_module.cpp: the music list, playing by name, music changes and the sound queue.
#include "audio/sound_module.h"

#include <unordered_set>

#include "audio/audio_format.h"
#include "audio/openmpt_music.h"
#include "base/log.h"
#include "storage/file_folder.h"

namespace bf {

namespace {

float Gain(int volume) { return static_cast<float>(volume) / 100.f; }

bool EndsWith(const std::string& name, const char* ending) {
  return name.size() >= 3 && name.compare(name.size() - 3, 3, ending) == 0;
}

}  // namespace

void TSoundModule::SetVolumes(int musicVolume, int soundVolume) {
  MusicVol = musicVolume;
  SoundVol = soundVolume;
  Mixer.SetGlobalVolumes(Gain(MusicVol), Gain(SoundVol));
}

void TSoundModule::LoadMusicList(TFileFolder& folder, bool decode) {
  std::unordered_set<std::string> names;
  std::vector<int> members;  // the archive index of each entry
  for (int index = 0; index < folder.Count(); ++index) {
    TOneMusic entry;
    entry.Name = folder.Entry(index).Name();
    if (EndsWith(entry.Name, "ogg"))
      entry.Kind = TMusicKind::Sample;
    else if (EndsWith(entry.Name, "mo3"))
      entry.Kind = TMusicKind::Music;
    else
      continue;
    if (!names.insert(entry.Name).second) continue;  // the first of equal names is the one looked up
    if (List.size() >= static_cast<size_t>(MaxAudioMembers)) {
      WriteLog("More than " + std::to_string(MaxAudioMembers) + " sounds in the archive; the rest stay silent");
      break;
    }
    List.push_back(std::move(entry));
    members.push_back(index);
  }
  if (!decode) return;

  // The archive is read here, on this thread; the samples decode at once on a few threads; the
  // mixer takes them in archive order.
  std::vector<TOggJob> jobs(List.size());
  std::vector<std::string> errors(List.size());
  for (size_t k = 0; k < List.size(); ++k) {
    try {
      // Read afresh from the file; the decoded form is all that is kept of it.
      if (folder.State(members[k]) != fsAdded) folder.ReleaseMember(members[k]);
      jobs[k].Bytes = folder.ReadMember(members[k]).Vector();
      folder.ReleaseMember(members[k]);
    } catch (const std::exception& e) {
      errors[k] = e.what();
    }
  }
  std::vector<TOggJob> sampleJobs;
  for (size_t k = 0; k < List.size(); ++k)
    if (List[k].Kind == TMusicKind::Sample && errors[k].empty()) sampleJobs.push_back(std::move(jobs[k]));
  DecodeOggSamples(sampleJobs, MaxDecodedSampleBytes);

  size_t decodedBytes = 0;
  bool overBudget = false;
  for (size_t k = 0, s = 0; k < List.size(); ++k) {
    TOneMusic& entry = List[k];
    std::string& error = errors[k];
    if (entry.Kind == TMusicKind::Sample) {
      if (!error.empty()) {
        WriteLog("Cannot load the sound " + entry.Name + ": " + error);
        continue;
      }
      TOggJob& job = sampleJobs[s++];
      decodedBytes += job.Sample.Data.size() * sizeof(float);
      if (overBudget || job.Error == "over budget" || decodedBytes > MaxDecodedSampleBytes) {
        if (!overBudget) WriteLog("The sounds need more than 64 MiB; " + entry.Name + " and the samples after it stay silent");
        overBudget = true;
      } else if (job.Ok) {
        entry.Id = Mixer.AddSample(std::move(job.Sample));
      } else {
        WriteLog("Cannot load the sound " + entry.Name + ": " + job.Error);
      }
    } else {
      if (error.empty()) {
        if (auto music = TOpenMptMusic::Load(jobs[k].Bytes.data(), jobs[k].Bytes.size(), error))
          entry.Id = Mixer.AddMusic(std::move(music));
      }
      if (entry.Id < 0) WriteLog("Cannot load the sound " + entry.Name + ": " + error);
    }
  }
}

const TOneMusic* TSoundModule::Find(const std::string& name) const {
  for (const TOneMusic& m : List)
    if (m.Name == name) return &m;
  return nullptr;
}

void TSoundModule::PlayMusicOrSound(const std::string& name, int musicVolume, int fadeMs, int order, int soundVolume) {
  const TOneMusic* entry = Find(name);
  if (!entry) return;
  if (entry->Kind == TMusicKind::Sample) {
    if (soundVolume != 0) Mixer.PlaySample(entry->Id, Gain(soundVolume));
    return;
  }
  if (musicVolume != 0) {
    Mixer.SetMusicVolume(entry->Id, 0);
    Mixer.SlideMusicVolume(entry->Id, Gain(musicVolume), fadeMs);
    Mixer.PlayMusic(entry->Id, order);
  }
  // Only a music becomes the current one, so that the music slider and the next change of music
  // never pick up a sample.
  CurrentMusic = name;
}

void TSoundModule::PlaySound(const std::string& name) { PlayMusicOrSound(name, MusicVol, 1000, 0, SoundVol); }

void TSoundModule::StopMusic(bool samplesToo) {
  for (const TOneMusic& m : List)
    if (m.Kind == TMusicKind::Music) Mixer.StopMusic(m.Id);
  if (samplesToo) Mixer.StopAllSamples();
}

void TSoundModule::ChangeMusic(const std::string& name, int fadeOutMs, int delayMs, int order, int fadeInMs, int64_t now) {
  if (const TOneMusic* current = Find(CurrentMusic); current && current->Kind == TMusicKind::Music)
    Mixer.SlideMusicVolume(current->Id, 0, fadeOutMs);
  NextMusic = name;
  SwitchTime = now + fadeOutMs + delayMs;
  NextOrder = order;
  NextFadeIn = fadeInMs;
}

void TSoundModule::AddSoundEffect(const std::string& name, int64_t start, int burstPause, int burstLength, int period,
                                  bool repeating, int64_t now) {
  TSoundEffect e;
  e.Name = name;
  // Kept as the tick of the call: a literal -1 would compare as always due, or with unsigned
  // ticks as never due.
  e.Next = start < 0 ? now : start;
  e.Repeating = repeating;
  e.Period = repeating && period < MinRepeatPeriodMs ? MinRepeatPeriodMs : period;
  e.BurstLength = burstLength;
  e.BurstPause = burstPause;
  e.BurstStart = e.Next;
  Queue.push_back(std::move(e));
}

void TSoundModule::TickMusicTimer(int64_t now) {
  LastTick = now;
  if (SwitchTime >= 0 && SwitchTime < now) {
    SwitchTime = -1;
    StopMusic(false);
    PlayMusicOrSound(NextMusic, MusicVol, NextFadeIn, NextOrder, SoundVol);
  }
  for (size_t k = 0; k < Queue.size();) {
    TSoundEffect& e = Queue[k];
    if (e.Next >= now) {
      ++k;
      continue;
    }
    if (!e.Repeating) {
      const std::string name = e.Name;
      Queue.erase(Queue.begin() + static_cast<std::ptrdiff_t>(k));
      PlaySound(name);
      continue;  // the entry that moved into this place is looked at next
    }
    if (e.BurstLength < 1) {
      e.Next = now + e.Period;
      PlaySound(e.Name);
    } else if (e.BurstStart < now) {
      if (now < e.BurstStart + e.BurstLength) {
        e.Next = now + e.Period;
        PlaySound(e.Name);
      } else {
        e.BurstStart += static_cast<int64_t>(e.BurstLength) + e.BurstPause;
      }
    }
    ++k;
  }
}

void TSoundModule::MusicVolumeChanged(int volume) {
  const int old = MusicVol;
  SetVolumes(volume, SoundVol);
  if (old == 0 && volume > 0) PlayMusicOrSound(CurrentMusic, volume, 1000, 0, SoundVol);
}

void TSoundModule::SoundVolumeChanged(int volume, bool loading) {
  const int old = SoundVol;
  SetVolumes(MusicVol, volume);
  // Filling the window sets the slider from the options; that is no change the player made.
  if (!loading && volume != old) PlayMusicOrSound("PutBigFishka.ogg", MusicVol, 1000, 0, volume);
}

void TSoundModule::Clear() {
  StopMusic(true);
  Mixer.Clear();
  List.clear();
  Queue.clear();
  SwitchTime = -1;
  CurrentMusic.clear();
}

}  // namespace bf
